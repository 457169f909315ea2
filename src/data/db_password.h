#pragma once

#include <QString>
#include <optional>

// The one password of the three files, kept outside them: the environment
// variable NORVANE_DB_PASSWORD, else Database/Password of the program's
// settings file, else the shipped default. The setting may name the system
// keyring ("keyring:") instead of holding the text; the keyring is asked
// once a run. Never logged or shown.
QString databasePassword();

namespace DbPassword {
inline const QString kSettingKey = QStringLiteral("Database/Password");
inline const QString kKeyringMarker = QStringLiteral("keyring:");
inline const QString kEnvironmentVariable = QStringLiteral("NORVANE_DB_PASSWORD");

// Where the secret is kept when the setting names the keyring.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // nullopt with a reason the user can act on.
    virtual std::optional<QString> Read(QString* error) = 0;
};

// The system keyring of the program and the tool (tests: a fake). Forgets
// what an earlier store answered.
void setSecretStore(SecretStore* store);
// True when the password will come from the keyring (no environment
// variable, the setting names it).
bool fromKeyring();
// Why the keyring could not be used; empty when it was not asked or
// answered. The shipped default is never taken in its place: the password
// is then empty until the user gives it (setRunPassword), and whatever
// would write refuses.
QString Notice();
// True when the settings name the keyring and it was asked and could not answer.
bool keyringFailed();
// The password the user typed when the keyring could not answer: used for
// this run only, never stored.
void setRunPassword(const QString& password);
} // namespace DbPassword
