// SHA1_Transform is deprecated in OpenSSL 3 but is the only public access to
// the SHA-1 block function.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "data/sha1_blocks.h"

#include <algorithm>
#include <cpuid.h>
#include <cstring>
#include <immintrin.h>
#include <openssl/sha.h>
#include <utility>

namespace {

// The header's constant is an int; this one is size_t so that std::min in add() gets two arguments
// of one type.
constexpr size_t kBlock = Sha1_Block_Size;

// One step of four SHA-1 rounds with the processor's SHA instructions, the
// message schedule computed alongside.
template <int Step>
__attribute__((target("sha,sse4.1"), always_inline)) inline void sha1Step(__m128i& abcd, __m128i* e,
                                                                          __m128i* msg) {
    // The two e slots take turns: one supplies this step's E, the other keeps abcd from before the
    // rounds, from which the next step derives its E. Step 0 has no earlier abcd, so it adds the
    // message words straight to the loaded E.
    __m128i& in = e[Step % 2];
    if (Step == 0)
        in = _mm_add_epi32(in, msg[0]);
    else
        in = _mm_sha1nexte_epu32(in, msg[Step % 4]);
    e[(Step + 1) % 2] = abcd;
    // A new group of four schedule words replaces the oldest one in three stages over three steps.
    // Words 16 to 19, for example, are built in msg[0]: msg1 at step 1, the xor at step 2 and msg2
    // at step 3, ready for step 4. The upper limits end the work once step 18 has completed the
    // group that step 19 uses.
    if (Step >= 3 && Step <= 18)
        msg[(Step + 1) % 4] = _mm_sha1msg2_epu32(msg[(Step + 1) % 4], msg[Step % 4]);
    // Step / 5 picks the round function and constant: steps 0 to 4 cover rounds 0 to 19, steps 15
    // to 19 rounds 60 to 79. The intrinsic needs a compile-time constant here, so Step has to be a
    // template parameter.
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

template <int Step, typename... Lanes>
__attribute__((target("sha,sse4.1"), always_inline)) inline void stepLanes(Lanes&... lanes) {
    (sha1Step<Step>(lanes.abcd, lanes.e, lanes.msg), ...);
}

// The comma fold runs the steps in ascending order, which they depend on: a step uses the e and
// msg values left by the one before.
template <typename... Lanes, int... Steps>
__attribute__((target("sha,sse4.1"), always_inline)) inline void
sha1Steps(std::integer_sequence<int, Steps...>, Lanes&... lanes) {
    // Independent lanes step side by side, so their instructions overlap.
    (stepLanes<Steps>(lanes...), ...);
}

__attribute__((target("sha,sse4.1"), always_inline)) inline Lane
loadLane(const Sha1State& state, const unsigned char* block) {
    // This mask reverses all 16 bytes, which turns the big-endian message words into native ones
    // and puts the earliest word in the top lane, where the SHA instructions expect it.
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    Lane lane;
    // 0x1B reverses the four words, so h[0] lands in the top lane as A. E likewise sits in the top
    // lane of its own register, with zeros below.
    lane.abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state.h)), 0x1B);
    lane.e[0] = _mm_set_epi32(int(state.h[4]), 0, 0, 0);
    lane.e[1] = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i)
        lane.msg[i] = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), byteSwap);
    return lane;
}

// After step 19, e[0] holds abcd from before the last four rounds; sha1nexte rotates its A into
// the final E and adds the saved E. The caller must copy `saved` before running the steps, because
// they overwrite the lane.
__attribute__((target("sha,sse4.1"), always_inline)) inline void
storeLane(Sha1State& state, Lane& lane, const Lane& saved) {
    lane.e[0] = _mm_sha1nexte_epu32(lane.e[0], saved.e[0]);
    lane.abcd = _mm_add_epi32(lane.abcd, saved.abcd);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.h), _mm_shuffle_epi32(lane.abcd, 0x1B));
    state.h[4] = uint32_t(_mm_extract_epi32(lane.e[0], 3));
}

} // namespace

bool Has_Sha_Instructions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    // Read before the next call, which reuses the same registers. SSE4.1 is asked for as well
    // because the hardware functions are compiled for both instruction sets.
    const bool sha = ebx & (1u << 29);
    __get_cpuid(1, &eax, &ebx, &ecx, &edx);
    const bool sse41 = ecx & (1u << 19);
    return sha && sse41;
}

void Sha1_Compress_Portable(Sha1State& state, const unsigned char* block) {
    SHA_CTX context;
    std::memset(&context, 0, sizeof context);
    context.h0 = state.h[0];
    context.h1 = state.h[1];
    context.h2 = state.h[2];
    context.h3 = state.h[3];
    context.h4 = state.h[4];
    SHA1_Transform(&context, block);
    state = {{context.h0, context.h1, context.h2, context.h3, context.h4}};
    std::memset(&context, 0, sizeof context);
}

__attribute__((target("sha,sse4.1"))) void Sha1_Compress_Hardware(Sha1State& state,
                                                                  const unsigned char* block) {
    Lane lane = loadLane(state, block);
    const Lane saved = lane;
    sha1Steps(std::make_integer_sequence<int, 20>(), lane);
    storeLane(state, lane, saved);
}

void Sha1_Compress_Pair_Portable(Sha1State& first, const unsigned char* firstBlock,
                                 Sha1State& second, const unsigned char* secondBlock) {
    Sha1_Compress_Portable(first, firstBlock);
    Sha1_Compress_Portable(second, secondBlock);
}

__attribute__((target("sha,sse4.1"))) void
Sha1_Compress_Pair_Hardware(Sha1State& first, const unsigned char* firstBlock, Sha1State& second,
                            const unsigned char* secondBlock) {
    Lane a = loadLane(first, firstBlock);
    Lane b = loadLane(second, secondBlock);
    const Lane savedA = a;
    const Lane savedB = b;
    sha1Steps(std::make_integer_sequence<int, 20>(), a, b);
    storeLane(first, a, savedA);
    storeLane(second, b, savedB);
}

// Writes 20 bytes, high byte first whatever the machine's byte order: 0x67452301 becomes 67 45 23
// 01.
void Sha1_Write_Digest(const Sha1State& state, unsigned char* digest) {
    for (int i = 0; i < 5; ++i) {
        digest[4 * i] = static_cast<unsigned char>(state.h[i] >> 24);
        digest[4 * i + 1] = static_cast<unsigned char>(state.h[i] >> 16);
        digest[4 * i + 2] = static_cast<unsigned char>(state.h[i] >> 8);
        digest[4 * i + 3] = static_cast<unsigned char>(state.h[i]);
    }
}

// hashedBytes must be a multiple of 64, since the block buffer starts empty; it counts towards the
// length that finish() appends.
Sha1_Stream::Sha1_Stream(Sha1_Compress compress, const Sha1State& state, uint64_t hashedBytes)
    : m_compress(compress), m_state(state), m_bytes(hashedBytes) {}

Sha1_Stream::~Sha1_Stream() {
    std::memset(m_block, 0, sizeof m_block);
    std::memset(&m_state, 0, sizeof m_state);
}

// Between calls m_used stays below 64. With 60 bytes waiting, adding 10 takes 4 to fill and
// compress the block, and the other 6 begin the next one. Whole blocks are compressed straight
// from the caller's memory without a copy.
void Sha1_Stream::add(const unsigned char* data, size_t size) {
    m_bytes += size;
    if (m_used > 0) {
        const size_t taken = std::min(size, kBlock - m_used);
        std::memcpy(m_block + m_used, data, taken);
        m_used += taken;
        data += taken;
        size -= taken;
        if (m_used < kBlock)
            return;
        m_compress(m_state, m_block);
        m_used = 0;
    }
    for (; size >= kBlock; data += kBlock, size -= kBlock)
        m_compress(m_state, data);
    if (size > 0)
        std::memcpy(m_block, data, size);
    m_used = size;
}

void Sha1_Stream::finish(unsigned char* digest) {
    const uint64_t bits = m_bytes * 8;
    m_block[m_used++] = 0x80;
    // The length needs the last 8 bytes. With 55 bytes waiting, the 0x80 makes 56 and everything
    // fits in one block; with 56 it makes 57, so this block is filled with zeros and the length
    // goes into another.
    if (m_used > kBlock - 8) {
        std::memset(m_block + m_used, 0, kBlock - m_used);
        m_compress(m_state, m_block);
        m_used = 0;
    }
    std::memset(m_block + m_used, 0, kBlock - 8 - m_used);
    for (int i = 0; i < 8; ++i)
        m_block[kBlock - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    m_compress(m_state, m_block);
    Sha1_Write_Digest(m_state, digest);
}

// A key over 64 bytes is replaced by its 20-byte digest, and a shorter one is padded with zeros.
// Hashing both pad blocks here means the returned states can serve several messages without
// compressing the key again.
Sha1_Hmac_Key Hmac_Sha1_Key(Sha1_Compress compress, const unsigned char* key, size_t keySize) {
    unsigned char keyBlock[Sha1_Block_Size] = {};
    if (keySize > Sha1_Block_Size) {
        Sha1_Stream longKey(compress);
        longKey.add(key, keySize);
        longKey.finish(keyBlock);
    } else if (keySize > 0) {
        std::memcpy(keyBlock, key, keySize);
    }
    unsigned char pad[Sha1_Block_Size];
    Sha1_Hmac_Key hmac{Sha1_Start, Sha1_Start};
    for (int i = 0; i < Sha1_Block_Size; ++i)
        pad[i] = keyBlock[i] ^ 0x36;
    compress(hmac.inner, pad);
    for (int i = 0; i < Sha1_Block_Size; ++i)
        pad[i] = keyBlock[i] ^ 0x5c;
    compress(hmac.outer, pad);
    std::memset(pad, 0, sizeof pad);
    std::memset(keyBlock, 0, sizeof keyBlock);
    return hmac;
}

void Hmac_Sha1(Sha1_Compress compress, const unsigned char* key, size_t keySize,
               const unsigned char* first, size_t firstSize, const unsigned char* second,
               size_t secondSize, unsigned char* digest) {
    Sha1_Hmac_Key hmac = Hmac_Sha1_Key(compress, key, keySize);
    unsigned char innerDigest[Sha1_Digest_Size];
    // The pad block is already in the state, so 64 bytes count as hashed: a 10-byte message ends
    // with a length of 74 bytes, or 592 bits.
    Sha1_Stream innerHash(compress, hmac.inner, Sha1_Block_Size);
    if (firstSize > 0)
        innerHash.add(first, firstSize);
    if (secondSize > 0)
        innerHash.add(second, secondSize);
    innerHash.finish(innerDigest);
    Sha1_Stream outerHash(compress, hmac.outer, Sha1_Block_Size);
    outerHash.add(innerDigest, sizeof innerDigest);
    outerHash.finish(digest);
    std::memset(innerDigest, 0, sizeof innerDigest);
    std::memset(&hmac, 0, sizeof hmac);
}
