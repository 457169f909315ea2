/*
 * Derives keys by PBKDF2, with a short path for 16-byte salts and OpenSSL for the rest. The short
 * path hashes the password into a prepared HMAC key once, then computes output blocks in pairs,
 * since the compression routine takes two at a time. Each pair lives in two Chain records whose
 * padding is laid once and whose first 20 bytes change every round.
 */
#include "data/pbkdf2_sha1.h"

#include "data/sha1_blocks.h"

#include <cstdint>
#include <cstring>
#include <openssl/evp.h>

namespace {

constexpr int kBlockSize = Sha1_Block_Size;
constexpr int kDigestSize = Sha1_Digest_Size;
constexpr int kFastSaltSize = 16; // salt + 4-byte block index = one digest's length

// A block holding a 20-byte message after the 64-byte key block: message,
// the 0x80 end mark, and the bit length 84 * 8 = 672.
void prepare(unsigned char* block) {
    std::memset(block, 0, kBlockSize);
    block[kDigestSize] = 0x80;
    block[62] = 0x02;
    block[63] = 0xA0;
}

// One PBKDF2 output block: its running HMAC input, output and sum.
struct Chain {
    // inner first holds the salt and block index, then the last u; outer takes the inner hash. u
    // is the latest HMAC and t the XOR of all so far.
    unsigned char inner[kBlockSize];
    unsigned char outer[kBlockSize];
    unsigned char u[kDigestSize];
    unsigned char t[kDigestSize];

    ~Chain() { std::memset(this, 0, sizeof *this); }
};

// HMAC of the 20 bytes at the start of each chain's inner block, for two chains at once.
void hmacPair(Sha1_Compress_Pair compress, const Sha1_Hmac_Key& hmac, Chain& a, Chain& b) {
    // Starting from the states prepared from the password spares hashing its key blocks again in
    // each round.
    Sha1State sa = hmac.inner, sb = hmac.inner;
    compress(sa, a.inner, sb, b.inner);
    Sha1_Write_Digest(sa, a.outer);
    Sha1_Write_Digest(sb, b.outer);
    sa = hmac.outer;
    sb = hmac.outer;
    compress(sa, a.outer, sb, b.outer);
    Sha1_Write_Digest(sa, a.u);
    Sha1_Write_Digest(sb, b.u);
}

// Output blocks index and index + 1, computed side by side.
void outputBlockPair(Sha1_Compress_Pair compress, const Sha1_Hmac_Key& hmac, const QByteArray& salt,
                     quint32 index, int iterations, QByteArray& key) {
    Chain chains[2];
    for (Chain& chain : chains) {
        prepare(chain.inner);
        prepare(chain.outer);
        std::memcpy(chain.inner, salt.constData(), kFastSaltSize);
        // The block index is stored high byte first: index 1 gives 0, 0, 0, 1.
        chain.inner[16] = static_cast<unsigned char>(index >> 24);
        chain.inner[17] = static_cast<unsigned char>(index >> 16);
        chain.inner[18] = static_cast<unsigned char>(index >> 8);
        chain.inner[19] = static_cast<unsigned char>(index);
        ++index;
    }
    hmacPair(compress, hmac, chains[0], chains[1]);
    for (Chain& chain : chains)
        std::memcpy(chain.t, chain.u, kDigestSize);
    // The first HMAC is already in t, so iterations of 1 skips this loop.
    for (int round = 1; round < iterations; ++round) {
        for (Chain& chain : chains)
            std::memcpy(chain.inner, chain.u, kDigestSize);
        hmacPair(compress, hmac, chains[0], chains[1]);
        for (Chain& chain : chains)
            for (int i = 0; i < kDigestSize; ++i)
                chain.t[i] ^= chain.u[i];
    }
    for (const Chain& chain : chains)
        key.append(reinterpret_cast<const char*>(chain.t), kDigestSize);
}

} // namespace

QByteArray Pbkdf2_Hmac_Sha1(const QByteArray& password, const QByteArray& salt, int iterations,
                            int keyLength, Sha1_Engine engine) {
    // The prepared padding fits 20-byte messages only, so other salt sizes can't use it. The
    // result is empty when OpenSSL reports failure.
    if (salt.size() != kFastSaltSize || iterations < 1) {
        QByteArray key(keyLength, Qt::Uninitialized);
        const int ok = PKCS5_PBKDF2_HMAC_SHA1(
            password.constData(), int(password.size()),
            reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
            keyLength, reinterpret_cast<unsigned char*>(key.data()));
        return ok == 1 ? key : QByteArray();
    }
    static const bool hardware = Has_Sha_Instructions();
    const Sha1_Compress_Pair compress = (engine == Sha1_Engine::Fastest && hardware)
                                            ? Sha1_Compress_Pair_Hardware
                                            : Sha1_Compress_Pair_Portable;
    const Sha1_Hmac_Key hmac = Hmac_Sha1_Key(
        Sha1_Compress_Portable, reinterpret_cast<const unsigned char*>(password.constData()),
        size_t(password.size()));
    QByteArray key;
    // Block numbers start at 1, and each turn adds 40 bytes. A 32-byte key takes one turn and a
    // 48-byte key two (80 bytes); the surplus is cut off below.
    for (quint32 index = 1; key.size() < keyLength; index += 2)
        outputBlockPair(compress, hmac, salt, index, iterations, key);
    key.truncate(keyLength);
    return key;
}
