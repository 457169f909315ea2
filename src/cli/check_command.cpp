/*
 * Checks a kitchen's databases and turns the findings into an exit code: 0 when all is well, 1
 * otherwise. With --server the work and its report come from ServerKitchen::check; for a folder,
 * each file is opened and checked in turn.
 */
#include "cli/check_command.h"

#include "data/db_files.h"
#include "data/password_session.h"
#include "data/part_file.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "setup/server_kitchen.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

QString CheckCommand::summary() const {
    return tr("check every page of the three files in --dir and report each");
}

// Each file checked whole (every page, every index against its table).
int CheckCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    if (arguments.isSet(kServer)) {
        const ServerKitchen::Result checked = ServerKitchen::check(arguments.value(kServer), serverPasswordOf(output));
        for (const QString& line : checked.done)
            output.out << line << Qt::endl;
        if (!checked.ok)
            output.err << checked.error << Qt::endl;
        return checked.ok ? 0 : 1;
    }
    const QDir dir(arguments.value(QStringLiteral("dir")));
    bool allSound = true;
    // Stale part files are cleared before the databases are opened. The lines this returns are
    // shown but do not change the exit code.
    for (const QString& line : PartFile::removeStale(dir.path()))
        output.err << line << Qt::endl;
    for (DbKind kind : DbFiles::allKinds()) {
        const QString name = DbFiles::fileName(kind);
        SqlDatabase db;
        if (!db.open(dir.filePath(name), output.passwords.password(), SqlDatabase::OpenMode::ExistingFile)) {
            // A file that does not open fails the run, yet the loop goes on so the others are
            // still reported.
            output.err << tr("%1: cannot be opened: %2").arg(name, db.lastError()) << Qt::endl;
            allSound = false;
            continue;
        }
        const QString damage = Schema::damage(db, Schema::CheckDepth::Whole);
        // Only the first line of a damage text is printed: "a\nb" gives "a".
        if (damage.isEmpty())
            output.out << tr("%1: ok").arg(name) << Qt::endl;
        else
            output.err << damage.section(QLatin1Char('\n'), 0, 0) << Qt::endl;
        allSound = allSound && damage.isEmpty();
    }
    return allSound ? 0 : 1;
}
