#pragma once

#include <QByteArray>
#include <QtGlobal>

// The Paradox table cipher, as pxlib implements it. Data blocks are keyed on
// their block number; a memo file is enciphered whole, header included, the
// same way in every 256-byte chunk. Sizes are multiples of 256.
namespace ParadoxCipher {
constexpr int Chunk = 256;

// The key a table with this password stores in its header; 0 for none.
quint32 keyOf(const QByteArray& password);

void decryptDataBlock(char* data, int size, quint32 key, int blockNumber);
void encryptDataBlock(char* data, int size, quint32 key, int blockNumber);
void decryptMemo(char* data, int size, quint32 key);
void encryptMemo(char* data, int size, quint32 key);
} // namespace Paradox_Cipher
