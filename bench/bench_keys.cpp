// The files' key derivation (PBKDF2-HMAC-SHA1, 64,000 rounds) as the
// program runs it through Nettle, beside OpenSSL's routine for the same
// key: the measurement that chose the library.
#include "data/cipher_key.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

namespace {
QByteArray saltOf(int run) {
    QByteArray salt(CipherKey::kSaltSize, '\x5a');
    salt[0] = char(run); // varied input, as each file has its own salt
    return salt;
}

void BM_DeriveKeyNettle(benchmark::State& state) {
    int run = 0;
    for (auto _ : state) {
        const SecretBytes key = CipherKey::derive(QStringLiteral("72906"), saltOf(++run));
        benchmark::DoNotOptimize(key.constData());
    }
}
BENCHMARK(BM_DeriveKeyNettle)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_DeriveKeyOpenSsl(benchmark::State& state) {
    int run = 0;
    unsigned char key[32];
    for (auto _ : state) {
        const QByteArray salt = saltOf(++run);
        PKCS5_PBKDF2_HMAC("72906", 5, reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), 64000, EVP_sha1(), int(sizeof key), key);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_DeriveKeyOpenSsl)->Unit(benchmark::kMillisecond)->MinTime(2);
} // namespace

BENCHMARK_MAIN();
