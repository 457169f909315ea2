/*
 * Loads a memo file and fetches single memos from it by the pointer at the end of a record's
 * field. Memo first tries what the record itself holds, and only then follows the pointer into a
 * block, where the block's first byte decides whether single or shared reads it. Each step checks
 * its offsets before bytes are copied out, and a failure comes back as nullopt with a reason,
 * unlike an empty memo, which is an empty byte array.
 */
#include "import/paradox_memo.h"

#include "import/paradox_cipher.h"
#include "import/paradox_file.h"

#include <QCoreApplication>

namespace {
std::optional<QByteArray> fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return std::nullopt;
}
constexpr int kChunkBytes = 16;
} // namespace

bool ParadoxMemoFile::load(QByteArray stored, quint32 key, QString* error) {
    // Cleared first, so that after a failed load Memo refuses to follow pointers into bytes left
    // from an earlier file.
    m_loaded = false;
    if (stored.size() < kBlock || stored.size() % ParadoxCipher::kChunk != 0) {
        if (error)
            *error = QCoreApplication::translate("ParadoxMemo", "the memo file is cut short");
        return false;
    }
    // Must come before the header check below, because the kind byte of an enciphered file is only
    // readable once deciphered. The bytes were taken by value, so working in place leaves the
    // caller's data alone.
    if (key != 0)
        ParadoxCipher::decryptMemo(stored.data(), stored.size(), key);
    if (stored.at(0) != kHeaderBlock) {
        if (error)
            *error =
                QCoreApplication::translate("ParadoxMemo", "the memo file has no header block");
        return false;
    }
    m_file = std::move(stored);
    m_loaded = true;
    return true;
}

std::optional<QByteArray> ParadoxMemoFile::Memo(const char* field, int fieldLength,
                                                  QString* error) const {
    // The bytes ahead of the pointer: a field of 20 bytes leaves 10, so a memo of up to 10 bytes
    // is taken from the record. This and the empty memo are settled before m_loaded is looked at,
    // so they need no memo file.
    const int leader = fieldLength - kPointerBytes;
    if (leader < 0)
        return fail(error,
                    QCoreApplication::translate("ParadoxMemo", "the memo field is too short"));
    const quint32 place = ParadoxFile::readU32(field + leader);
    const quint32 length = ParadoxFile::readU32(field + leader + 4);
    if (length == 0)
        return QByteArray();
    if (length <= quint32(leader))
        return QByteArray(field, int(length));
    if (!m_loaded)
        return fail(error, QCoreApplication::translate("ParadoxMemo", "the memo file is missing"));
    // The place 0x00002005 splits into offset 0x2000 (8192, the third block) and index 5. The
    // whole first block must lie in the file, which lets single and shared read its head and table
    // without further checks.
    const qint64 offset = place & 0xFFFFFF00u;
    const int index = int(place & 0xFFu);
    if (offset < kBlock || offset % kBlock != 0 || offset + kBlock > m_file.size())
        return fail(error, QCoreApplication::translate("ParadoxMemo",
                                                       "a memo points outside the memo file"));
    switch (m_file.at(offset)) {
    case kSingleBlock:
        if (index != 0xFF)
            return fail(error,
                        QCoreApplication::translate(
                            "ParadoxMemo", "a memo points into a whole block with an index"));
        return single(offset, length, error);
    case kSharedBlock:
        return shared(offset, index, length, error);
    default:
        return fail(error, QCoreApplication::translate(
                               "ParadoxMemo", "a memo points to a block that holds no memo"));
    }
}

std::optional<QByteArray> ParadoxMemoFile::single(qint64 offset, quint32 length,
                                                    QString* error) const {
    const char* head = m_file.constData() + offset;
    const qint64 blocks = ParadoxFile::readU16(head + 1);
    if (ParadoxFile::readU32(head + 3) != length)
        return fail(error, QCoreApplication::translate("ParadoxMemo",
                                                       "a memo's length disagrees with its block"));
    // Computed in 64 bits so that a huge length cannot wrap. A memo of 5000 bytes needs 5009 with
    // its head, which fits two blocks (8192) but not one; a block count of 0 always fails.
    if (qint64(length) + kSingleHead > blocks * kBlock || offset + blocks * kBlock > m_file.size())
        return fail(error, QCoreApplication::translate(
                               "ParadoxMemo", "a memo runs past the end of the memo file"));
    return QByteArray(head + kSingleHead, int(length));
}

std::optional<QByteArray> ParadoxMemoFile::shared(qint64 offset, int index, quint32 length,
                                                    QString* error) const {
    if (index >= kSharedEntries)
        return fail(error, QCoreApplication::translate("ParadoxMemo",
                                                       "a memo's index lies outside its block"));
    const char* block = m_file.constData() + offset;
    // Entry 5 starts at byte 12 + 5 * 5 = 37 of the block. Read as unsigned, since a start or
    // count above 127 would otherwise turn negative.
    const auto* entry =
        reinterpret_cast<const unsigned char*>(block + kSharedTableAt + index * kSharedEntry);
    const qint64 start = qint64(entry[0]) * kChunkBytes;
    const quint32 chunks = entry[1];
    // A memo of 40 bytes has 3 chunks and a rest of 8: 2 * 16 + 8. The test for chunks > 0 keeps
    // the unsigned subtraction from wrapping.
    const quint32 rest = entry[4];
    // Lengths that are a multiple of 16 are kept either way.
    const bool lengthAgrees = (chunks > 0 && (chunks - 1) * kChunkBytes + rest == length) ||
                              (rest == 0 && chunks * kChunkBytes == length);
    if (!lengthAgrees)
        return fail(error, QCoreApplication::translate("ParadoxMemo",
                                                       "a memo's length disagrees with its block"));
    // The table ends at 12 + 64 * 5 = 332, so the lowest start accepted is 21 * 16 = 336; a lower
    // one would return table bytes as text.
    if (start < kSharedTableAt + kSharedEntries * kSharedEntry || start + length > kBlock)
        return fail(error, QCoreApplication::translate("ParadoxMemo",
                                                       "a memo runs past the end of its block"));
    return QByteArray(block + start, int(length));
}
