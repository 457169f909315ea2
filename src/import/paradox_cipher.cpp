/*
 * Turns a password into a table key and enciphers or deciphers blocks and memo data by handing the
 * caller's buffer to pxlib as both source and target, so the work is done in place. When pxlib is
 * not loaded, the buffers stay as they were and keyOf gives 0, the same value as for an empty
 * password.
 */
#include "import/paradox_cipher.h"

#include "import/pxlib.h"

namespace {
unsigned char* bytes(char* data) {
    return reinterpret_cast<unsigned char*>(data);
}
// Rounds down to a multiple of the chunk, so a tail shorter than that is left untouched: 700 bytes
// give 512.
unsigned long wholeChunks(int size) {
    return static_cast<unsigned long>(size - size % ParadoxCipher::Chunk);
}
} // namespace

namespace ParadoxCipher {

quint32 keyOf(const QByteArray& password) {
    if (password.isEmpty())
        return 0;
    const PxLib* px = pxlib();
    if (!px)
        return 0; // the table's open has said that pxlib is missing
    // The checksum works on the first 256 bytes only.
    return static_cast<quint32>(px->passwordChecksum(password.left(Chunk).constData()));
}

void decryptDataBlock(char* data, int size, quint32 key, int blockNumber) {
    if (const PxLib* px = pxlib())
        px->decryptBlock(bytes(data), bytes(data), key, wholeChunks(size),
                         static_cast<unsigned long>(blockNumber));
}

void encryptDataBlock(char* data, int size, quint32 key, int blockNumber) {
    if (const PxLib* px = pxlib())
        px->encryptBlock(bytes(data), bytes(data), key, wholeChunks(size),
                         static_cast<unsigned long>(blockNumber));
}

void decryptMemo(char* data, int size, quint32 key) {
    if (const PxLib* px = pxlib())
        px->decryptMemo(bytes(data), bytes(data), key, wholeChunks(size));
}

void encryptMemo(char* data, int size, quint32 key) {
    if (const PxLib* px = pxlib())
        px->encryptMemo(bytes(data), bytes(data), key, wholeChunks(size));
}

} // namespace Paradox_Cipher
