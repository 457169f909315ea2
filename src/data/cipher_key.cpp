/*
 * Reads or makes salts, derives keys from them and formats keys for SQLCipher. The caller owns
 * what derive() returns and should pass it to wipe() when done.
 */
#include "data/cipher_key.h"

#include "data/pbkdf2_sha1.h"

#include <QFile>
#include <QRandomGenerator>

namespace {
// SQLCipher 3's defaults, which cipher_compatibility = 3 keeps in version 4.
constexpr int kKdfIterations = 64000;
constexpr int kKeySize = 32;
} // namespace

namespace CipherKey {

QByteArray fileSalt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray salt = file.read(Salt_Size);
    return salt.size() == Salt_Size ? salt : QByteArray();
}

QByteArray newSalt() {
    QByteArray salt(Salt_Size, Qt::Uninitialized);
    // Fills four 32-bit words, 16 bytes; Salt_Size must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), Salt_Size / 4);
    return salt;
}

QByteArray derive(const QString& password, const QByteArray& salt) {
    QByteArray secret = password.toUtf8();
    QByteArray key = Pbkdf2_Hmac_Sha1(secret, salt, kKdfIterations, kKeySize);
    wipe(secret);
    return key;
}

QByteArray rawKeyText(const QByteArray& key, const QByteArray& salt) {
    // Hex doubles the length: 64 digits for a 32-byte key, 96 with a salt.
    return "x'" + key.toHex() + salt.toHex() + "'";
}

void wipe(QByteArray& secret) {
    secret.fill('\0');
    secret.clear();
}

} // namespace CipherKey
