#include "data/cipher_key.h"

#include <QFile>
#include <QRandomGenerator>
#include <nettle/pbkdf2.h>

namespace {
// SQLCipher 3's defaults, which cipher_compatibility = 3 keeps in version 4.
constexpr int kKdfIterations = 64000;
constexpr int kKeySize = 32;

void appendHex(char*& out, const unsigned char* bytes, qsizetype size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < size; ++i) {
        *out++ = kDigits[bytes[i] >> 4];
        *out++ = kDigits[bytes[i] & 0x0F];
    }
}
} // namespace

namespace CipherKey {

QByteArray fileSalt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray salt = file.read(kSaltSize);
    return salt.size() == kSaltSize ? salt : QByteArray();
}

QByteArray newSalt() {
    QByteArray salt(kSaltSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltSize / 4);
    return salt;
}

SecretBytes derive(const QString& password, const QByteArray& salt) {
    const SecretBytes secret = SecretBytes::fromUtf8(password);
    SecretBytes key(kKeySize);
    // Nettle's PBKDF2 with HMAC-SHA1, the derivation SQLCipher 3 runs
    // itself: measured at half the time of OpenSSL's on this machine's SHA
    // instructions (13.7 against 26.6 ms for the 64,000 rounds).
    pbkdf2_hmac_sha1(size_t(secret.size()), secret.constBytes(), kKdfIterations,
                     size_t(salt.size()), reinterpret_cast<const uint8_t*>(salt.constData()),
                     kKeySize, key.bytes());
    return key;
}

SecretBytes rawKeyText(const SecretBytes& key, const QByteArray& salt) {
    // x'<key hex><salt hex>', written in place: no unwiped hex copy.
    SecretBytes text(3 + 2 * (key.size() + salt.size()));
    char* out = text.data();
    *out++ = 'x';
    *out++ = '\'';
    appendHex(out, key.constBytes(), key.size());
    appendHex(out, reinterpret_cast<const unsigned char*>(salt.constData()), salt.size());
    *out = '\'';
    return text;
}

} // namespace CipherKey
