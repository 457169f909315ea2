#include "import/paradox_cipher.h"

// pxlib exports its cipher but leaves it out of its header.
extern "C" {
void px_encrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize, unsigned long blockno);
void px_decrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize, unsigned long blockno);
void px_encrypt_mb_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize);
void px_decrypt_mb_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize);
long px_passwd_checksum(const char* password);
}

namespace {
unsigned char* bytes(char* data) {
    return reinterpret_cast<unsigned char*>(data);
}
unsigned long wholeChunks(int size) {
    return static_cast<unsigned long>(size - size % Paradox_Cipher::Chunk);
}
} // namespace

namespace Paradox_Cipher {

quint32 Key_Of(const QByteArray& password) {
    if (password.isEmpty())
        return 0;
    // The checksum works on the first 256 bytes only.
    return static_cast<quint32>(px_passwd_checksum(password.left(Chunk).constData()));
}

void Decrypt_Data_Block(char* data, int size, quint32 key, int blockNumber) {
    px_decrypt_db_block(bytes(data), bytes(data), key, wholeChunks(size),
                        static_cast<unsigned long>(blockNumber));
}

void Encrypt_Data_Block(char* data, int size, quint32 key, int blockNumber) {
    px_encrypt_db_block(bytes(data), bytes(data), key, wholeChunks(size),
                        static_cast<unsigned long>(blockNumber));
}

void Decrypt_Memo(char* data, int size, quint32 key) {
    px_decrypt_mb_block(bytes(data), bytes(data), key, wholeChunks(size));
}

void Encrypt_Memo(char* data, int size, quint32 key) {
    px_encrypt_mb_block(bytes(data), bytes(data), key, wholeChunks(size));
}

} // namespace Paradox_Cipher
