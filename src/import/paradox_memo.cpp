/*
 * Turns the memo field of a record into the memo's bytes. Load keeps the deciphered file; Memo
 * then decides from the field where the text lies: in the record itself, in blocks of its own, or
 * in a slot of a shared block. For the last two, the length in the field must match the one in the
 * block. Results are copies, so they do not depend on the file staying loaded.
 */
#include "import/paradox_memo.h"

#include "import/paradox_cipher.h"
#include "import/paradox_file.h"

namespace {
std::optional<QByteArray> fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return std::nullopt;
}
constexpr int Chunk_Bytes = 16;
} // namespace

bool Paradox_Memo_File::Load(QByteArray stored, quint32 key, QString* error) {
    // Until the new file passes its checks, only memos kept in their records can be read.
    m_loaded = false;
    if (stored.size() < Block || stored.size() % Paradox_Cipher::Chunk != 0) {
        if (error)
            *error = QStringLiteral("the memo file is cut short");
        return false;
    }
    // Deciphering comes before the kind check, since the header block is enciphered too.
    if (key != 0)
        Paradox_Cipher::Decrypt_Memo(stored.data(), stored.size(), key);
    if (stored.at(0) != Header_Block) {
        if (error)
            *error = QStringLiteral("the memo file has no header block");
        return false;
    }
    m_file = std::move(stored);
    m_loaded = true;
    return true;
}

std::optional<QByteArray> Paradox_Memo_File::Memo(const char* field, int fieldLength,
                                                  QString* error) const {
    const int leader = fieldLength - Pointer_Bytes;
    if (leader < 0)
        return fail(error, QStringLiteral("the memo field is too short"));
    const quint32 place = Paradox_File::U32(field + leader);
    const quint32 length = Paradox_File::U32(field + leader + 4);
    if (length == 0)
        return QByteArray();
    // A 20-byte field has 10 bytes before the pointer: a memo of 10 bytes is read from them, one
    // of 11 from the file.
    if (length <= quint32(leader))
        return QByteArray(field, int(length));
    if (!m_loaded)
        return fail(error, QStringLiteral("the memo file is missing"));
    // A place of 0x3005 means offset 0x3000, the fourth block, and index 5. Block 0 is the header,
    // so memo offsets start at 4096.
    const qint64 offset = place & 0xFFFFFF00u;
    const int index = int(place & 0xFFu);
    if (offset < Block || offset % Block != 0 || offset + Block > m_file.size())
        return fail(error, QStringLiteral("a memo points outside the memo file"));
    switch (m_file.at(offset)) {
    case Single_Block:
        if (index != 0xFF)
            return fail(error, QStringLiteral("a memo points into a whole block with an index"));
        return single(offset, length, error);
    case Shared_Block:
        return shared(offset, index, length, error);
    default:
        return fail(error, QStringLiteral("a memo points to a block that holds no memo"));
    }
}

std::optional<QByteArray> Paradox_Memo_File::single(qint64 offset, quint32 length,
                                                    QString* error) const {
    const char* head = m_file.constData() + offset;
    const qint64 blocks = Paradox_File::U16(head + 1);
    if (Paradox_File::U32(head + 3) != length)
        return fail(error, QStringLiteral("a memo's length disagrees with its block"));
    // One block holds at most 4096 - 9 = 4087 bytes of memo. The 64-bit sum keeps a huge length
    // from wrapping round and passing the check.
    if (qint64(length) + Single_Head > blocks * Block || offset + blocks * Block > m_file.size())
        return fail(error, QStringLiteral("a memo runs past the end of the memo file"));
    return QByteArray(head + Single_Head, int(length));
}

std::optional<QByteArray> Paradox_Memo_File::shared(qint64 offset, int index, quint32 length,
                                                    QString* error) const {
    if (index >= Shared_Entries)
        return fail(error, QStringLiteral("a memo's index lies outside its block"));
    const char* block = m_file.constData() + offset;
    const auto* entry =
        reinterpret_cast<const unsigned char*>(block + Shared_Table_At + index * Shared_Entry);
    // A start byte of 21, 3 chunks and a rest of 8 mean offset 336 and length 2 * 16 + 8 = 40.
    // Zero chunks never match, as Memo has already answered length 0.
    const qint64 start = qint64(entry[0]) * Chunk_Bytes;
    const quint32 chunks = entry[1];
    const quint32 rest = entry[4];
    // Lengths that are a multiple of 16 are kept either way.
    const bool lengthAgrees = (chunks > 0 && (chunks - 1) * Chunk_Bytes + rest == length) ||
                              (rest == 0 && chunks * Chunk_Bytes == length);
    if (!lengthAgrees)
        return fail(error, QStringLiteral("a memo's length disagrees with its block"));
    // The table ends at 12 + 64 * 5 = 332, so the lowest start that passes is 336.
    if (start < Shared_Table_At + Shared_Entries * Shared_Entry || start + length > Block)
        return fail(error, QStringLiteral("a memo runs past the end of its block"));
    return QByteArray(block + start, int(length));
}
