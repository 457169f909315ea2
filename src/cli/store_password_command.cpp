/*
 * Moves a password from standard input into the system keyring and then leaves a marker in the
 * program's settings that says where it is kept.
 */
#include "cli/store_password_command.h"

#include "cli/password_input.h"
#include "data/db_password.h"
#include "data/system_keyring.h"

#include <QSettings>
#include <QTextStream>

QString StorePasswordCommand::summary() const {
    return tr("keep the password (read from standard input) in the system keyring");
}

int StorePasswordCommand::run(const QCommandLineParser&, CommandOutput& output) {
    SystemKeyring keyring;
    QString error;
    // The keyring is written first: on failure the settings stay as they were and never point to
    // an entry that was not stored.
    if (!keyring.write(passwordFromInput(), &error)) {
        output.err << tr("The password could not be stored in the system keyring: %1").arg(error)
                   << Qt::endl;
        return 1;
    }
    QSettings settings(QStringLiteral("Norvane"), QStringLiteral("Norvane Nutrient Calculator"));
    // Only the marker goes into the settings, not the password.
    settings.setValue(DbPassword::kSettingKey, DbPassword::kKeyringMarker);
    output.out << tr("The password is kept in the system keyring; the settings name the keyring.")
               << Qt::endl;
    return 0;
}
