#pragma once

#include "data/db_password.h"

// The desktop's keyring (the Secret Service on GNOME, KWallet on KDE)
// through QtKeychain. A keyring that is locked, absent or silent gives an
// error within the time limit, never a hang. Needs a running
// QCoreApplication.
class System_Keyring : public Db_Password::Secret_Store {
public:
    static constexpr int Time_Limit_Ms = 5000;

    std::optional<QString> Read(QString* error) override;
    bool Write(const QString& secret, QString* error);
};
