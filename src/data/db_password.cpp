#include "data/db_password.h"

#include <QSettings>

namespace {
const QString Shipped_Default = QStringLiteral("72906");

struct Keyring_State {
    DbPassword::Secret_Store* store = nullptr;
    std::optional<QString> answer; // asked once a run
    bool asked = false;
    QString notice;
};

Keyring_State& keyring() {
    static Keyring_State state;
    return state;
}

QString settingValue() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(DbPassword::Setting_Key, Shipped_Default).toString();
}

QString fromKeyring() {
    Keyring_State& state = keyring();
    if (!state.asked) {
        state.asked = true;
        QString reason = QStringLiteral("no keyring is available to this program");
        if (state.store)
            state.answer = state.store->Read(&reason);
        if (!state.answer)
            state.notice = QStringLiteral("The database password could not be read from the system "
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
    return setting == DbPassword::Keyring_Marker ? fromKeyring() : setting;
}

namespace DbPassword {

void Set_Secret_Store(Secret_Store* store) {
    keyring() = Keyring_State{store, std::nullopt, false, QString()};
}

bool From_Keyring() {
    return qgetenv("NORVANE_DB_PASSWORD").isEmpty() && settingValue() == Keyring_Marker;
}

QString Notice() {
    return keyring().notice;
}

bool keyringFailed() {
    return From_Keyring() && keyring().asked && !keyring().answer;
}

void setRunPassword(const QString& password) {
    Keyring_State& state = keyring();
    state.asked = true;
    state.answer = password;
    state.notice.clear();
}

} // namespace DbPassword
