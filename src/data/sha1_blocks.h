#pragma once

#include <cstddef>
#include <cstdint>

// The SHA-1 block function, on the processor's SHA instructions where it has
// them, and what the files' encryption builds on it: a running hash and
// HMAC-SHA1.
struct Sha1State {
    uint32_t h[5];
};

inline constexpr Sha1State Sha1_Start = {
    {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u}};
inline constexpr int Sha1_Block_Size = 64;
inline constexpr int Sha1_Digest_Size = 20;

using Sha1_Compress = void (*)(Sha1State& state, const unsigned char* block);
using Sha1_Compress_Pair = void (*)(Sha1State& first, const unsigned char* firstBlock,
                                    Sha1State& second, const unsigned char* secondBlock);

bool Has_Sha_Instructions();
void Sha1_Compress_Portable(Sha1State& state, const unsigned char* block);
// Only where Has_Sha_Instructions().
void Sha1_Compress_Hardware(Sha1State& state, const unsigned char* block);
// Two independent blocks at once: their instructions overlap.
void Sha1_Compress_Pair_Portable(Sha1State& first, const unsigned char* firstBlock,
                                 Sha1State& second, const unsigned char* secondBlock);
void Sha1_Compress_Pair_Hardware(Sha1State& first, const unsigned char* firstBlock,
                                 Sha1State& second, const unsigned char* secondBlock);
void Sha1_Write_Digest(const Sha1State& state, unsigned char* digest);

// A SHA-1 over data given in pieces, from the start or after whole blocks
// already hashed into `state`.
class Sha1_Stream {
public:
    explicit Sha1_Stream(Sha1_Compress compress, const Sha1State& state = Sha1_Start,
                         uint64_t hashedBytes = 0);
    ~Sha1_Stream();
    Sha1_Stream(const Sha1_Stream&) = delete;
    Sha1_Stream& operator=(const Sha1_Stream&) = delete;

    void add(const unsigned char* data, size_t size);
    void finish(unsigned char* digest);

private:
    Sha1_Compress m_compress;
    Sha1State m_state;
    uint64_t m_bytes;
    unsigned char m_block[Sha1_Block_Size];
    size_t m_used = 0;
};

// HMAC-SHA1's key, as the hash states after its inner and outer pad blocks.
struct Sha1_Hmac_Key {
    Sha1State inner;
    Sha1State outer;
};
Sha1_Hmac_Key Hmac_Sha1_Key(Sha1_Compress compress, const unsigned char* key, size_t keySize);

// HMAC-SHA1 of a message given in two pieces (either may be empty).
void Hmac_Sha1(Sha1_Compress compress, const unsigned char* key, size_t keySize,
               const unsigned char* first, size_t firstSize, const unsigned char* second,
               size_t secondSize, unsigned char* digest);
