/*
 * Chooses the password for opening the databases: a non-empty environment variable wins, then the
 * setting, and a setting equal to the keyring marker passes the request to the installed secret
 * store. That store's answer, or its reason for giving none, stays in one shared state that the
 * notice and the failure check read later.
 */
#include "data/db_password.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
const QString kShippedDefault = QStringLiteral("72906");

struct KeyringState {
    DbPassword::SecretStore* store = nullptr;
    std::optional<QString> answer; // asked once a run
    bool asked = false;
    QString notice;
};

KeyringState& keyring() {
    static KeyringState state;
    return state;
}

QString settingValue() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(DbPassword::kSettingKey, kShippedDefault).toString();
}

QString fromKeyring() {
    KeyringState& state = keyring();
    if (!state.asked) {
        // Set before the read, so a store that fails is not asked again on each call.
        state.asked = true;
        // This reason stands when no store is installed; a store replaces it through the pointer.
        QString reason =
            QCoreApplication::translate("DbPassword", "no keyring is available to this program");
        if (state.store)
            state.answer = state.store->read(&reason);
        if (!state.answer)
            state.notice =
                QCoreApplication::translate(
                    "DbPassword", "The database password could not be read from the system "
                                  "keyring (%1).")
                    .arg(reason);
    }
    // Never the shipped default: a caller that goes on regardless opens nothing.
    return state.answer.value_or(QString());
}
} // namespace

QString databasePassword() {
    const QByteArray fromEnvironment = qgetenv("NORVANE_DB_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    const QString setting = settingValue();
    return setting == DbPassword::kKeyringMarker ? fromKeyring() : setting;
}

namespace DbPassword {

void setSecretStore(SecretStore* store) {
    // Replacing the whole state drops the old answer and notice, so the next request asks the new
    // store. The pointer is not owned.
    keyring() = KeyringState{store, std::nullopt, false, QString()};
}

bool fromKeyring() {
    return qgetenv("NORVANE_DB_PASSWORD").isEmpty() && settingValue() == kKeyringMarker;
}

QString notice() {
    return keyring().notice;
}

bool keyringFailed() {
    return fromKeyring() && keyring().asked && !keyring().answer;
}

void setRunPassword(const QString& password) {
    KeyringState& state = keyring();
    // Counts as asked, so the store is not read afterwards.
    state.asked = true;
    state.answer = password;
    state.notice.clear();
}

} // namespace DbPassword
