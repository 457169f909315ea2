#pragma once

// SQLCipher 3.4.1's record of a crypto provider, field for field: the
// library takes one through sqlcipher_register_provider and calls it for
// every page it encrypts, decrypts and authenticates. The record is not in
// the installed header; Install_Page_Cipher checks the library's version
// before it hands one over, and a test checks each field's place against
// the library's own OpenSSL provider.
struct Sqlcipher_Provider {
    int (*activate)(void* ctx);
    int (*deactivate)(void* ctx);
    const char* (*get_provider_name)(void* ctx);
    int (*add_random)(void* ctx, void* buffer, int length);
    int (*random)(void* ctx, void* buffer, int length);
    int (*hmac)(void* ctx, unsigned char* hmac_key, int key_sz, unsigned char* in, int in_sz,
                unsigned char* in2, int in2_sz, unsigned char* out);
    int (*kdf)(void* ctx, const unsigned char* pass, int pass_sz, unsigned char* salt, int salt_sz,
               int workfactor, int key_sz, unsigned char* key);
    int (*cipher)(void* ctx, int mode, unsigned char* key, int key_sz, unsigned char* iv,
                  unsigned char* in, int in_sz, unsigned char* out);
    int (*set_cipher)(void* ctx, const char* cipher_name);
    const char* (*get_cipher)(void* ctx);
    int (*get_key_sz)(void* ctx);
    int (*get_iv_sz)(void* ctx);
    int (*get_block_sz)(void* ctx);
    int (*get_hmac_sz)(void* ctx);
    int (*ctx_copy)(void* target_ctx, void* source_ctx);
    int (*ctx_cmp)(void* c1, void* c2);
    int (*ctx_init)(void** ctx);
    int (*ctx_free)(void** ctx);
    int (*fips_status)(void* ctx);
    const char* (*get_provider_version)(void* ctx);
};

// The cipher's directions as the library passes them.
inline constexpr int Sqlcipher_Decrypt = 0;
inline constexpr int Sqlcipher_Encrypt = 1;

extern "C" {
void sqlcipher_activate(void);
int sqlcipher_register_provider(Sqlcipher_Provider* provider);
Sqlcipher_Provider* sqlcipher_get_provider(void);
}
