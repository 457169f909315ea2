#pragma once

#include <QString>
#include <QtPlugin>

// What the keyring module (libnorvane_keyring.so, QtKeychain and the D-Bus
// libraries behind it) offers: loaded only when the password is kept in
// the system keyring, so that no other start pays for those libraries.
class KeyringInterface {
public:
    static constexpr const char* kFileName = "libnorvane_keyring.so";

    virtual ~KeyringInterface() = default;
    // Each answers true with the secret (read) or after storing it (write);
    // false with the reason. Both need a running QCoreApplication.
    virtual bool read(QString* secret, QString* error, int timeLimitMs) = 0;
    virtual bool write(const QString& secret, QString* error, int timeLimitMs) = 0;
};

#define NORVANE_KEYRING_IID "org.norvane.NutrientCalculator.Keyring/1"
Q_DECLARE_INTERFACE(KeyringInterface, NORVANE_KEYRING_IID)
