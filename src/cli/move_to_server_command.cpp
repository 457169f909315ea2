/*
 * Refuses to start without --server, then hands the folder, the files' password, the connection
 * text and the server password to ServerKitchen::moveFrom and turns its result into printed lines
 * and an exit code: 2 for wrong use, 1 for a failed move, 0 for success.
 */
#include "cli/move_to_server_command.h"

#include "data/password_session.h"
#include "setup/server_kitchen.h"

#include <QCommandLineParser>
#include <QTextStream>

QString MoveToServerCommand::summary() const {
    return tr("copy the kitchen in --dir into an empty database on --server");
}

QString MoveToServerCommand::description() const {
    return summary() + tr(".\nEvery table of the main and the USDA file is copied in one "
                          "transaction, all or nothing, and its row count printed; the files "
                          "are only read. Each user's settings stay in their own file.");
}

QList<QCommandLineOption> MoveToServerCommand::options() const {
    return {dataFolderOption(), serverOption()};
}

int MoveToServerCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    if (!arguments.isSet(kServer)) {
        output.err << tr("norvane-db %1 needs --server CONNINFO").arg(name()) << Qt::endl;
        return 2;
    }
    const ServerKitchen::Result moved = ServerKitchen::moveFrom(
        arguments.value(QStringLiteral("dir")), output.passwords.password(), arguments.value(kServer),
        serverPasswordOf(output));
    // After a failure an empty list takes the place of the done lines, so no table is reported as
    // copied when the move as a whole did not happen.
    for (const QString& line : moved.ok ? moved.done : QStringList())
        output.out << line << Qt::endl;
    if (!moved.ok)
        output.err << tr("Nothing was moved: %1").arg(moved.error) << Qt::endl;
    return moved.ok ? 0 : 1;
}
