#pragma once

#include <QString>

// What the keyring module (libnorvane_keyring.so, QtKeychain and the D-Bus
// libraries behind it) offers: loaded only when the password is kept in
// the system keyring, so that no other start pays for those libraries.
namespace KeyringModule {

constexpr const char* FileName = "libnorvane_keyring.so";

// Each answers true with the secret (read) or after storing it (write);
// false with the reason. Both need a running QCoreApplication.
using Read = bool (*)(QString* secret, QString* error, int timeLimitMs);
using Write = bool (*)(const QString* secret, QString* error, int timeLimitMs);
constexpr const char* ReadSymbol = "norvaneKeyringRead";
constexpr const char* WriteSymbol = "norvaneKeyringWrite";

} // namespace KeyringModule
