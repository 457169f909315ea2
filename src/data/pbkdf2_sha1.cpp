// SHA1_Transform is deprecated in OpenSSL 3 but is the only public access to
// the (hardware-accelerated) SHA-1 block function.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "data/pbkdf2_sha1.h"

#include <cstring>
#include <openssl/evp.h>
#include <openssl/sha.h>

namespace {

constexpr int kBlockSize = 64;
constexpr int kDigestSize = 20;
constexpr int kFastSaltSize = 16; // salt + 4-byte block index = one digest's length

struct HmacKey {
    SHA_CTX inner;
    SHA_CTX outer;
};

HmacKey hmacKey(const QByteArray& password) {
    unsigned char key[kBlockSize] = {};
    if (password.size() > kBlockSize)
        SHA1(reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()), key);
    else
        std::memcpy(key, password.constData(), size_t(password.size()));
    unsigned char pad[kBlockSize];
    HmacKey hmac;
    for (int i = 0; i < kBlockSize; ++i)
        pad[i] = key[i] ^ 0x36;
    SHA1_Init(&hmac.inner);
    SHA1_Update(&hmac.inner, pad, kBlockSize);
    for (int i = 0; i < kBlockSize; ++i)
        pad[i] = key[i] ^ 0x5c;
    SHA1_Init(&hmac.outer);
    SHA1_Update(&hmac.outer, pad, kBlockSize);
    std::memset(key, 0, sizeof key);
    std::memset(pad, 0, sizeof pad);
    return hmac;
}

// The hash of one final block from a prepared state, written big-endian.
void finish(const SHA_CTX& from, const unsigned char* block, unsigned char* digest) {
    SHA_CTX state = from;
    SHA1_Transform(&state, block);
    const SHA_LONG h[5] = {state.h0, state.h1, state.h2, state.h3, state.h4};
    for (int i = 0; i < 5; ++i) {
        digest[4 * i] = static_cast<unsigned char>(h[i] >> 24);
        digest[4 * i + 1] = static_cast<unsigned char>(h[i] >> 16);
        digest[4 * i + 2] = static_cast<unsigned char>(h[i] >> 8);
        digest[4 * i + 3] = static_cast<unsigned char>(h[i]);
    }
}

// A block holding a 20-byte message after the 64-byte key block: message,
// the 0x80 end mark, and the bit length 84 * 8 = 672.
void prepare(unsigned char* block) {
    std::memset(block, 0, kBlockSize);
    block[kDigestSize] = 0x80;
    block[62] = 0x02;
    block[63] = 0xA0;
}

QByteArray outputBlock(const HmacKey& hmac, const QByteArray& salt, quint32 index, int iterations) {
    unsigned char innerBlock[kBlockSize];
    unsigned char outerBlock[kBlockSize];
    prepare(innerBlock);
    prepare(outerBlock);
    std::memcpy(innerBlock, salt.constData(), kFastSaltSize);
    innerBlock[16] = static_cast<unsigned char>(index >> 24);
    innerBlock[17] = static_cast<unsigned char>(index >> 16);
    innerBlock[18] = static_cast<unsigned char>(index >> 8);
    innerBlock[19] = static_cast<unsigned char>(index);
    unsigned char u[kDigestSize];
    unsigned char t[kDigestSize];
    finish(hmac.inner, innerBlock, outerBlock);
    finish(hmac.outer, outerBlock, u);
    std::memcpy(t, u, kDigestSize);
    for (int round = 1; round < iterations; ++round) {
        std::memcpy(innerBlock, u, kDigestSize);
        finish(hmac.inner, innerBlock, outerBlock);
        finish(hmac.outer, outerBlock, u);
        for (int i = 0; i < kDigestSize; ++i)
            t[i] ^= u[i];
    }
    QByteArray result(reinterpret_cast<const char*>(t), kDigestSize);
    std::memset(u, 0, sizeof u);
    std::memset(t, 0, sizeof t);
    std::memset(innerBlock, 0, sizeof innerBlock);
    std::memset(outerBlock, 0, sizeof outerBlock);
    return result;
}

} // namespace

QByteArray Pbkdf2_Hmac_Sha1(const QByteArray& password, const QByteArray& salt, int iterations,
                            int keyLength) {
    if (salt.size() != kFastSaltSize || iterations < 1) {
        QByteArray key(keyLength, Qt::Uninitialized);
        const int ok = PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                                              reinterpret_cast<const unsigned char*>(salt.constData()),
                                              int(salt.size()), iterations, keyLength,
                                              reinterpret_cast<unsigned char*>(key.data()));
        return ok == 1 ? key : QByteArray();
    }
    const HmacKey hmac = hmacKey(password);
    QByteArray key;
    for (quint32 index = 1; key.size() < keyLength; ++index)
        key += outputBlock(hmac, salt, index, iterations);
    key.truncate(keyLength);
    return key;
}
