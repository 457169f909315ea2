/*
 * Reads the new password, has PasswordChange apply it to the files in the folder, and then sees to
 * where the program will find it next time. If the old one came from the system keyring the new
 * one is stored there; otherwise the user is told how to supply it.
 */
#include "cli/rekey_command.h"

#include "cli/password_input.h"
#include "data/password_session.h"
#include "data/system_keyring.h"
#include "setup/password_change.h"

#include <QCommandLineParser>
#include <QTextStream>

QString RekeyCommand::summary() const {
    return tr("change the password of the three files in --dir, all or nothing");
}

QString RekeyCommand::description() const {
    return summary() + tr(".\nThe new password is read from standard input. When "
                          "the settings name the system keyring, the new password "
                          "is stored there too.");
}

int RekeyCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QString newPassword = passwordFromInput();
    const PasswordChange::Outcome changed = PasswordChange::change(
        arguments.value(QStringLiteral("dir")), output.passwords.password(), newPassword);
    (changed.ok ? output.out : output.err) << changed.message << Qt::endl;
    // The keyring is touched only after the files have changed; otherwise it could hold a password
    // that opens none of them.
    if (!changed.ok)
        return 1;
    if (!output.passwords.fromKeyring()) {
        output.out << tr("Give the program the new password: set NORVANE_DB_PASSWORD, or keep it "
                         "in the system keyring with: norvane-db store-password")
                   << Qt::endl;
        return 0;
    }
    SystemKeyring keyring;
    QString error;
    // The files already have the new password here, and a keyring failure does not undo that. The
    // exit code is 1 all the same, because the keyring was not updated.
    if (!keyring.write(newPassword, &error)) {
        output.err << tr("The new password could not be stored in the system keyring (%1); "
                         "store it with: norvane-db store-password")
                          .arg(error)
                   << Qt::endl;
        return 1;
    }
    output.out << tr("The new password is stored in the system keyring.") << Qt::endl;
    return 0;
}
