/*
 * Gives SQLCipher a table of functions that do its page work with AES and SHA instructions.
 * Install_Page_Cipher checks the processor and the library's version, then registers a heap copy
 * of the table, and from then on the library calls the functions through it. Each cipher call
 * expands its key afresh, runs CBC over whole blocks and wipes the round keys on return. HMAC and
 * key derivation go to the SHA-1 routines included from beside it. Nothing is kept between calls,
 * so the table's functions share no changing state.
 */
#include "data/page_cipher.h"

#include "data/pbkdf2_sha1.h"
#include "data/sha1_blocks.h"

#include <QByteArray>
#include <cerrno>
#include <cpuid.h>
#include <cstring>
#include <immintrin.h>
#include <sqlcipher/sqlite3.h>
#include <strings.h>
#include <sys/random.h>

namespace {

constexpr int kKeySize = 32;
constexpr int kBlock = 16;

// The 15 round keys of AES-256: one for the first XOR and one for each of 14 rounds. They hold the
// page key itself, so they are wiped with explicit_bzero, which a compiler may not drop as it may
// a memset on an object about to end.
struct RoundKeys {
    __m128i key[15];
    ~RoundKeys() { explicit_bzero(key, sizeof key); }
};

// Replaces each 32-bit word by the XOR of itself and the words below it, as the key schedule's
// chaining asks. Words 1, 2, 4, 8 become 1, 3, 7, 15. The value between the steps is not yet a
// running XOR, so all three are needed.
__attribute__((target("aes,sse2"))) inline __m128i spread(__m128i word) {
    word = _mm_xor_si128(word, _mm_slli_si128(word, 4));
    word = _mm_xor_si128(word, _mm_slli_si128(word, 4));
    return _mm_xor_si128(word, _mm_slli_si128(word, 4));
}

// The AES-256 key schedule: each pair of round keys from the two before it.
__attribute__((target("aes,sse2"))) inline __m128i withRotation(__m128i older, __m128i assist) {
    // 0xff copies the assist's top word to all four places: the newer key's last word,
    // substituted, rotated and XORed with the round constant.
    return _mm_xor_si128(spread(older), _mm_shuffle_epi32(assist, 0xff));
}

// The odd-numbered keys from k[3] on: the last word is substituted but neither rotated nor XORed
// with a constant, which is the assist's third word, picked by 0xaa.
__attribute__((target("aes,sse2"))) inline __m128i withoutRotation(__m128i older, __m128i last) {
    return _mm_xor_si128(spread(older),
                         _mm_shuffle_epi32(_mm_aeskeygenassist_si128(last, 0x00), 0xaa));
}

// Reads 32 key bytes, at any alignment. Each key needs the two before it, so the order is fixed.
// The steps are written out instead of looped because the instruction takes its round constant as
// a compile-time value; it doubles from 0x01 to 0x40.
__attribute__((target("aes,sse2"))) void expandKey(const unsigned char* key, RoundKeys& rounds) {
    __m128i* k = rounds.key;
    k[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
    k[1] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + 16));
    k[2] = withRotation(k[0], _mm_aeskeygenassist_si128(k[1], 0x01));
    k[3] = withoutRotation(k[1], k[2]);
    k[4] = withRotation(k[2], _mm_aeskeygenassist_si128(k[3], 0x02));
    k[5] = withoutRotation(k[3], k[4]);
    k[6] = withRotation(k[4], _mm_aeskeygenassist_si128(k[5], 0x04));
    k[7] = withoutRotation(k[5], k[6]);
    k[8] = withRotation(k[6], _mm_aeskeygenassist_si128(k[7], 0x08));
    k[9] = withoutRotation(k[7], k[8]);
    k[10] = withRotation(k[8], _mm_aeskeygenassist_si128(k[9], 0x10));
    k[11] = withoutRotation(k[9], k[10]);
    k[12] = withRotation(k[10], _mm_aeskeygenassist_si128(k[11], 0x20));
    k[13] = withoutRotation(k[11], k[12]);
    k[14] = withRotation(k[12], _mm_aeskeygenassist_si128(k[13], 0x40));
}

// Each block is XORed with the ciphertext before it, so blocks can't run side by side here. size
// must be a multiple of 16, since a block is read and written whole. Each block is loaded before
// its place is written, so in and out may be the same buffer.
__attribute__((target("aes,sse2"))) void encryptCbc(const RoundKeys& rounds,
                                                    const unsigned char* iv,
                                                    const unsigned char* in, int size,
                                                    unsigned char* out) {
    const __m128i* k = rounds.key;
    __m128i chain = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iv));
    for (int at = 0; at < size; at += kBlock) {
        __m128i x =
            _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)), chain);
        x = _mm_xor_si128(x, k[0]);
        for (int r = 1; r < 14; ++r)
            x = _mm_aesenc_si128(x, k[r]);
        chain = _mm_aesenclast_si128(x, k[14]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), chain);
    }
}

// Decryption's blocks are independent, so four go through the rounds together.
__attribute__((target("aes,sse2"))) void decryptCbc(const RoundKeys& rounds,
                                                    const unsigned char* iv,
                                                    const unsigned char* in, int size,
                                                    unsigned char* out) {
    // The decryption instruction expects the round keys in reverse order, with the 13 middle ones
    // passed through aesimc; the first and last are used as they are. This second set is key
    // material too, and its destructor wipes it.
    RoundKeys inverse;
    __m128i* d = inverse.key;
    d[0] = rounds.key[14];
    for (int r = 1; r < 14; ++r)
        d[r] = _mm_aesimc_si128(rounds.key[14 - r]);
    d[14] = rounds.key[0];
    __m128i previous = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iv));
    int at = 0;
    // A size of 1008 is 63 blocks: 15 turns of four here, then three single blocks in the loop
    // below.
    for (; at + 4 * kBlock <= size; at += 4 * kBlock) {
        __m128i c[4], x[4];
        for (int i = 0; i < 4; ++i) {
            // The ciphertext stays in c until the turn ends: block i needs block i - 1's
            // ciphertext, which the store below has already overwritten when in and out are the
            // same buffer.
            c[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at + i * kBlock));
            x[i] = _mm_xor_si128(c[i], d[0]);
        }
        for (int r = 1; r < 14; ++r)
            for (__m128i& block : x)
                block = _mm_aesdec_si128(block, d[r]);
        for (int i = 0; i < 4; ++i) {
            x[i] = _mm_xor_si128(_mm_aesdeclast_si128(x[i], d[14]), i == 0 ? previous : c[i - 1]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + i * kBlock), x[i]);
        }
        // Carries the chain into the next four blocks, or into the single ones.
        previous = c[3];
    }
    for (; at < size; at += kBlock) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        __m128i x = _mm_xor_si128(c, d[0]);
        for (int r = 1; r < 14; ++r)
            x = _mm_aesdec_si128(x, d[r]);
        x = _mm_xor_si128(_mm_aesdeclast_si128(x, d[14]), previous);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), x);
        previous = c;
    }
}

// The provider's calls. It holds no state of its own: one cipher, no
// settings, so every context is the same empty one.
char g_context;

int activate(void*) {
    return SQLITE_OK;
}

const char* providerName(void*) {
    return "norvane-aes-ni";
}

int addRandom(void*, void*, int) {
    return SQLITE_OK; // the kernel's generator needs no help
}

// getrandom may deliver fewer bytes than asked for, so the loop goes on from where it stopped; a
// call broken off by a signal is repeated. Other failures are reported, and the buffer may then be
// partly filled.
int fillRandom(void*, void* buffer, int length) {
    auto* at = static_cast<unsigned char*>(buffer);
    for (int left = length; left > 0;) {
        const ssize_t got = getrandom(at, size_t(left), 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return SQLITE_ERROR;
        }
        at += got;
        left -= int(got);
    }
    return SQLITE_OK;
}

// The second part is optional: with a null in2 its length counts as 0. The hardware routine is
// called without a test here, so the processor must have been checked before the provider is used.
int hmac(void*, unsigned char* key, int keySize, unsigned char* in, int inSize, unsigned char* in2,
         int in2Size, unsigned char* out) {
    if (!in || keySize < 0 || inSize < 0 || in2Size < 0)
        return SQLITE_ERROR;
    Hmac_Sha1(Sha1_Compress_Hardware, key, size_t(keySize), in, size_t(inSize), in2,
              in2 ? size_t(in2Size) : 0, out);
    return SQLITE_OK;
}

// The password is copied, and the copy is cleared before the result is looked at, so success and
// failure both clear it. A failed derivation comes back empty, which the size comparison turns
// into an error.
int kdf(void*, const unsigned char* pass, int passSize, unsigned char* salt, int saltSize,
        int iterations, int keySize, unsigned char* key) {
    QByteArray password(reinterpret_cast<const char*>(pass), passSize);
    QByteArray derived = Pbkdf2_Hmac_Sha1(
        password, QByteArray(reinterpret_cast<const char*>(salt), saltSize), iterations, keySize);
    password.fill('\0');
    if (derived.size() != keySize)
        return SQLITE_ERROR;
    std::memcpy(key, derived.constData(), size_t(keySize));
    derived.fill('\0');
    return SQLITE_OK;
}

int cipher(void*, int mode, unsigned char* key, int keySize, unsigned char* iv, unsigned char* in,
           int size, unsigned char* out) {
    // The loops step by whole blocks, so a size such as 20 must be refused here: they would run
    // past its end. Size 0 passes and writes nothing.
    if (keySize != kKeySize || size < 0 || size % kBlock != 0)
        return SQLITE_ERROR;
    RoundKeys rounds;
    expandKey(key, rounds);
    // Every mode other than Sqlcipher_Encrypt decrypts.
    if (mode == Sqlcipher_Encrypt)
        encryptCbc(rounds, iv, in, size, out);
    else
        decryptCbc(rounds, iv, in, size, out);
    return SQLITE_OK;
}

// Case is ignored, so the spelling cipherName returns is accepted as well. A null name is refused.
int setCipher(void*, const char* name) {
    return name && strcasecmp(name, "aes-256-cbc") == 0 ? SQLITE_OK : SQLITE_ERROR;
}

const char* cipherName(void*) {
    return "AES-256-CBC";
}

int keySize(void*) {
    return kKeySize;
}

// Serves as the IV size too: a CBC IV is one block long.
int blockSize(void*) {
    return kBlock;
}

int hmacSize(void*) {
    return Sha1_Digest_Size;
}

int copyContext(void*, void*) {
    return SQLITE_OK;
}

int sameContext(void*, void*) {
    return 1;
}

// Contexts are never allocated, so freeContext has only the pointer to clear.
int initContext(void** ctx) {
    *ctx = &g_context;
    return SQLITE_OK;
}

int freeContext(void** ctx) {
    *ctx = nullptr;
    return SQLITE_OK;
}

int fipsStatus(void*) {
    return 0;
}

const char* providerVersion(void*) {
    return "1";
}

// Entries not set here stay null. activate fills both the activate and deactivate places, as
// neither has anything to do.
Sqlcipher_Provider makeProvider() {
    Sqlcipher_Provider p{};
    p.activate = activate;
    p.deactivate = activate;
    p.get_provider_name = providerName;
    p.add_random = addRandom;
    p.random = fillRandom;
    p.hmac = hmac;
    p.kdf = kdf;
    p.cipher = cipher;
    p.set_cipher = setCipher;
    p.get_cipher = cipherName;
    p.get_key_sz = keySize;
    p.get_iv_sz = blockSize;
    p.get_block_sz = blockSize;
    p.get_hmac_sz = hmacSize;
    p.ctx_copy = copyContext;
    p.ctx_cmp = sameContext;
    p.ctx_init = initContext;
    p.ctx_free = freeContext;
    p.fips_status = fipsStatus;
    p.get_provider_version = providerVersion;
    return p;
}

// The record fits SQLCipher 3.4.1 only: its version as the library reports it.
bool libraryFits() {
    sqlite3* db = nullptr;
    bool fits = false;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* version = sqlite3_column_text(statement, 0);
            // The text belongs to the statement, so it is compared before the finalize. The
            // statement must end before the close, or the close would refuse.
            fits = version && std::strcmp(reinterpret_cast<const char*>(version), "3.4.1") == 0;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return fits;
}

} // namespace

bool Has_Aes_Instructions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    return (ecx & (1u << 25)) && (edx & (1u << 26)); // AES-NI, SSE2
}

const Sqlcipher_Provider& Page_Cipher_Provider() {
    static const Sqlcipher_Provider provider = makeProvider();
    return provider;
}

// The answer is worked out once, and a failure is remembered like a success: later calls don't try
// again. The version test must come before the registration, because the library reads the record
// by its own layout.
bool Install_Page_Cipher() {
    static const bool installed = [] {
        if (!Has_Aes_Instructions() || !Has_Sha_Instructions() || !libraryFits())
            return false;
        // An activation held for the whole run: the library frees its
        // provider, and falls back to OpenSSL, when the last one ends.
        sqlcipher_activate();
        // The library frees a replaced provider with sqlite3_free.
        auto* provider =
            static_cast<Sqlcipher_Provider*>(sqlite3_malloc(sizeof(Sqlcipher_Provider)));
        // The shared record is static and can't be freed, so the library gets a copy in memory
        // from its own allocator.
        if (!provider)
            return false;
        *provider = Page_Cipher_Provider();
        return sqlcipher_register_provider(provider) == SQLITE_OK;
    }();
    return installed;
}
