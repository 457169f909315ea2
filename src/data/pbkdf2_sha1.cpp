// SHA1_Transform is deprecated in OpenSSL 3 but is the only public access to
// the SHA-1 block function.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "data/pbkdf2_sha1.h"

#include <cpuid.h>
#include <cstdint>
#include <cstring>
#include <immintrin.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

namespace {

constexpr int kBlockSize = 64;
constexpr int kDigestSize = 20;
constexpr int kFastSaltSize = 16; // salt + 4-byte block index = one digest's length

struct Sha1State {
    uint32_t h[5];
};

using CompressPair = void (*)(Sha1State&, const unsigned char*, Sha1State&, const unsigned char*);

void compressPortable(Sha1State& state, const unsigned char* block) {
    SHA_CTX context;
    std::memset(&context, 0, sizeof context);
    context.h0 = state.h[0];
    context.h1 = state.h[1];
    context.h2 = state.h[2];
    context.h3 = state.h[3];
    context.h4 = state.h[4];
    SHA1_Transform(&context, block);
    state = {{context.h0, context.h1, context.h2, context.h3, context.h4}};
}

// One SHA-1 block with the processor's SHA instructions: four rounds per
// step, the message schedule computed alongside.
template <int Step>
__attribute__((target("sha,sse4.1"), always_inline)) inline void sha1Step(__m128i& abcd, __m128i* e,
                                                                          __m128i* msg) {
    __m128i& in = e[Step % 2];
    if (Step == 0)
        in = _mm_add_epi32(in, msg[0]);
    else
        in = _mm_sha1nexte_epu32(in, msg[Step % 4]);
    e[(Step + 1) % 2] = abcd;
    if (Step >= 3 && Step <= 18)
        msg[(Step + 1) % 4] = _mm_sha1msg2_epu32(msg[(Step + 1) % 4], msg[Step % 4]);
    abcd = _mm_sha1rnds4_epu32(abcd, in, Step / 5);
    if (Step >= 1 && Step <= 16)
        msg[(Step + 3) % 4] = _mm_sha1msg1_epu32(msg[(Step + 3) % 4], msg[Step % 4]);
    if (Step >= 2 && Step <= 17)
        msg[(Step + 2) % 4] = _mm_xor_si128(msg[(Step + 2) % 4], msg[Step % 4]);
}

struct Lane {
    __m128i abcd;
    __m128i e[2];
    __m128i msg[4];
};

template <int... Steps>
__attribute__((target("sha,sse4.1"), always_inline)) inline void
sha1Steps(Lane& first, Lane& second, std::integer_sequence<int, Steps...>) {
    // The two lanes are independent, so their instructions overlap.
    ((sha1Step<Steps>(first.abcd, first.e, first.msg),
      sha1Step<Steps>(second.abcd, second.e, second.msg)),
     ...);
}

__attribute__((target("sha,sse4.1"), always_inline)) inline Lane
loadLane(const Sha1State& state, const unsigned char* block) {
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    Lane lane;
    lane.abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state.h)), 0x1B);
    lane.e[0] = _mm_set_epi32(int(state.h[4]), 0, 0, 0);
    lane.e[1] = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i)
        lane.msg[i] = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), byteSwap);
    return lane;
}

__attribute__((target("sha,sse4.1"), always_inline)) inline void
storeLane(Sha1State& state, Lane& lane, const Lane& saved) {
    lane.e[0] = _mm_sha1nexte_epu32(lane.e[0], saved.e[0]);
    lane.abcd = _mm_add_epi32(lane.abcd, saved.abcd);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.h), _mm_shuffle_epi32(lane.abcd, 0x1B));
    state.h[4] = uint32_t(_mm_extract_epi32(lane.e[0], 3));
}

// Two SHA-1 blocks at once with the processor's SHA instructions.
__attribute__((target("sha,sse4.1"))) void compressPairHardware(Sha1State& first,
                                                                const unsigned char* firstBlock,
                                                                Sha1State& second,
                                                                const unsigned char* secondBlock) {
    Lane a = loadLane(first, firstBlock);
    Lane b = loadLane(second, secondBlock);
    const Lane savedA = a;
    const Lane savedB = b;
    sha1Steps(a, b, std::make_integer_sequence<int, 20>());
    storeLane(first, a, savedA);
    storeLane(second, b, savedB);
}

void compressPairPortable(Sha1State& first, const unsigned char* firstBlock, Sha1State& second,
                          const unsigned char* secondBlock) {
    compressPortable(first, firstBlock);
    compressPortable(second, secondBlock);
}

bool hasShaInstructions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    const bool sha = ebx & (1u << 29);
    __get_cpuid(1, &eax, &ebx, &ecx, &edx);
    const bool sse41 = ecx & (1u << 19);
    return sha && sse41;
}

struct HmacKey {
    Sha1State inner;
    Sha1State outer;
};

Sha1State afterKeyBlock(const unsigned char* key, unsigned char padByte) {
    unsigned char pad[kBlockSize];
    for (int i = 0; i < kBlockSize; ++i)
        pad[i] = key[i] ^ padByte;
    SHA_CTX context;
    SHA1_Init(&context);
    SHA1_Update(&context, pad, kBlockSize);
    std::memset(pad, 0, sizeof pad);
    Sha1State state = {{context.h0, context.h1, context.h2, context.h3, context.h4}};
    std::memset(&context, 0, sizeof context);
    return state;
}

HmacKey hmacKey(const QByteArray& password) {
    unsigned char key[kBlockSize] = {};
    if (password.size() > kBlockSize)
        SHA1(reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()),
             key);
    else
        std::memcpy(key, password.constData(), size_t(password.size()));
    const HmacKey hmac{afterKeyBlock(key, 0x36), afterKeyBlock(key, 0x5c)};
    std::memset(key, 0, sizeof key);
    return hmac;
}

void writeDigest(const Sha1State& state, unsigned char* digest) {
    for (int i = 0; i < 5; ++i) {
        digest[4 * i] = static_cast<unsigned char>(state.h[i] >> 24);
        digest[4 * i + 1] = static_cast<unsigned char>(state.h[i] >> 16);
        digest[4 * i + 2] = static_cast<unsigned char>(state.h[i] >> 8);
        digest[4 * i + 3] = static_cast<unsigned char>(state.h[i]);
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

// One PBKDF2 output block: its running HMAC input, output and sum.
struct Chain {
    unsigned char inner[kBlockSize];
    unsigned char outer[kBlockSize];
    unsigned char u[kDigestSize];
    unsigned char t[kDigestSize];

    ~Chain() { std::memset(this, 0, sizeof *this); }
};

// HMAC of the 20 bytes at the start of each chain's inner block, for two chains at once.
void hmacPair(CompressPair compress, const HmacKey& hmac, Chain& a, Chain& b) {
    Sha1State sa = hmac.inner, sb = hmac.inner;
    compress(sa, a.inner, sb, b.inner);
    writeDigest(sa, a.outer);
    writeDigest(sb, b.outer);
    sa = hmac.outer;
    sb = hmac.outer;
    compress(sa, a.outer, sb, b.outer);
    writeDigest(sa, a.u);
    writeDigest(sb, b.u);
}

// Output blocks index and index + 1, computed side by side.
void outputBlockPair(CompressPair compress, const HmacKey& hmac, const QByteArray& salt,
                     quint32 index, int iterations, QByteArray& key) {
    Chain chains[2];
    for (Chain& chain : chains) {
        prepare(chain.inner);
        prepare(chain.outer);
        std::memcpy(chain.inner, salt.constData(), kFastSaltSize);
        chain.inner[16] = static_cast<unsigned char>(index >> 24);
        chain.inner[17] = static_cast<unsigned char>(index >> 16);
        chain.inner[18] = static_cast<unsigned char>(index >> 8);
        chain.inner[19] = static_cast<unsigned char>(index);
        ++index;
    }
    hmacPair(compress, hmac, chains[0], chains[1]);
    for (Chain& chain : chains)
        std::memcpy(chain.t, chain.u, kDigestSize);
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
    if (salt.size() != kFastSaltSize || iterations < 1) {
        QByteArray key(keyLength, Qt::Uninitialized);
        const int ok = PKCS5_PBKDF2_HMAC_SHA1(
            password.constData(), int(password.size()),
            reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
            keyLength, reinterpret_cast<unsigned char*>(key.data()));
        return ok == 1 ? key : QByteArray();
    }
    static const bool hardware = hasShaInstructions();
    const CompressPair compress =
        (engine == Sha1_Engine::Fastest && hardware) ? compressPairHardware : compressPairPortable;
    const HmacKey hmac = hmacKey(password);
    QByteArray key;
    for (quint32 index = 1; key.size() < keyLength; index += 2)
        outputBlockPair(compress, hmac, salt, index, iterations, key);
    key.truncate(keyLength);
    return key;
}
