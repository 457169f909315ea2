#pragma once

#include <QByteArray>
#include <QString>

// The encryption key of a database file. SQLCipher derives it from the
// password and the file's salt (the file's first 16 bytes, which are not
// secret) with an expensive key derivation on every open. The program's
// three files share one salt, so start-up derives the key once and opens
// all three with it; a file with another salt still opens with its own.
namespace CipherKey {
constexpr int Salt_Size = 16;

QByteArray fileSalt(const QString& path); // empty when the file has none
QByteArray newSalt();
// The 32-byte key SQLCipher 3 derives from password and salt.
QByteArray derive(const QString& password, const QByteArray& salt);
// The text for sqlite3_key: a raw key, with the salt to use for a new file.
QByteArray rawKeyText(const QByteArray& key, const QByteArray& salt = QByteArray());
// Overwrites a secret before its memory is given back.
void wipe(QByteArray& secret);
} // namespace CipherKey
