#pragma once

#include <QString>
#include <optional>

// The one password of the three files is kept outside them: the
// environment variable, else the setting, else the shipped default. The
// setting may name the system keyring instead of holding the text. Each
// run's answer is held by its PasswordSession.
namespace DbPassword {
inline const QString kSettingKey = QStringLiteral("Database/Password");
inline const QString kKeyringMarker = QStringLiteral("keyring:");
inline const QString kEnvironmentVariable = QStringLiteral("NORVANE_DB_PASSWORD");

// Where the secret is kept when the setting names the keyring.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // nullopt with a reason the user can act on.
    virtual std::optional<QString> read(QString* error) = 0;
};
} // namespace DbPassword
