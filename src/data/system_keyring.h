#pragma once

#include "data/db_password.h"

// The desktop's keyring (the Secret Service on GNOME, KWallet on KDE)
// through QtKeychain. A keyring that is locked, absent or silent gives an
// error within the time limit, never a hang. Needs a running
// QCoreApplication.
class SystemKeyring : public DbPassword::SecretStore {
public:
    static constexpr int kTimeLimitMs = 5000;
    // The program waits longer: the keyring's own unlock prompt may be on
    // screen, waiting for the user.
    static constexpr int kUnlockPromptLimitMs = 60000;

    explicit SystemKeyring(int timeLimitMs = kTimeLimitMs) : m_timeLimitMs(timeLimitMs) {}

    std::optional<QString> Read(QString* error) override;
    bool Write(const QString& secret, QString* error);

private:
    int m_timeLimitMs;
};
