#pragma once

#include "data/secret_bytes.h"

#include <QByteArray>
#include <QString>

// The encryption key of a database file. SQLCipher derives it from the
// password and the file's salt (the file's first 16 bytes, which are not
// secret) with an expensive key derivation on every open. Files that share
// a salt share the key, so it is derived once and handed to SQLCipher raw.
namespace CipherKey {
constexpr int kSaltSize = 16;

QByteArray fileSalt(const QString& path); // empty when the file has none
QByteArray newSalt();
// The 32-byte key SQLCipher 3 derives from password and salt.
SecretBytes derive(const QString& password, const QByteArray& salt);
// The text for sqlite3_key: a raw key, with the salt to use for a new file.
SecretBytes rawKeyText(const SecretBytes& key, const QByteArray& salt = QByteArray());
} // namespace CipherKey
