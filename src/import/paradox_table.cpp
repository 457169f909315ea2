/*
 * Reads a Paradox table into memory and hands out its fields as text. open checks the header and
 * the password, copies all records through pxlib into one flat buffer, then loads the memo file
 * beside the table if there is one. After that pxlib is no longer needed: text and Memo find a
 * field by row and offset in the buffer and decode it themselves, with memo fields going on to
 * m_memo. A failed read of the records leaves no rows, so later lookups find nothing.
 */
#include "import/paradox_table.h"

#include "import/code_page_1252.h"
#include "import/paradox_cipher.h"
#include "import/paradox_file.h"

#include "import/pxlib.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstdio>
#include <cstring>

namespace {

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

std::optional<QByteArray> readWhole(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
}

// pxlib reports through this handler; the last message is kept for the caller.
void keepMessage(pxdoc_t*, int, const char* message, void* data) {
    *static_cast<QString*>(data) = QString::fromUtf8(message);
}

// Paradox keeps numbers big-endian with the sign bit flipped, so that they
// sort as bytes; a zero field is blank.
template <class Int> std::optional<Int> flippedInteger(const char* at) {
    // Unsigned, so that the bit work below is well defined. The stored zero that stands for blank
    // would otherwise come out as the smallest value, -32768 for 16 bits.
    auto raw = qFromBigEndian<std::make_unsigned_t<Int>>(at);
    if (raw == 0)
        return std::nullopt;
    // Stored 0x8005 becomes 5, and 0x7FFF becomes 0xFFFF, which is -1.
    raw ^= std::make_unsigned_t<Int>(1) << (sizeof(Int) * 8 - 1);
    return static_cast<Int>(raw);
}

std::optional<double> flippedDouble(const char* at) {
    quint64 raw = qFromBigEndian<quint64>(at);
    if (raw == 0)
        return std::nullopt;
    // A set top bit marks a positive number, where only that bit was flipped; negative numbers
    // have all bits inverted, so that larger magnitudes sort first. 1.0 is stored as
    // BFF0000000000000, and -1.0 as 400FFFFFFFFFFFFF.
    raw = (raw & (quint64(1) << 63)) ? raw ^ (quint64(1) << 63) : ~raw;
    double value = 0;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

} // namespace

bool ParadoxTable::open(const QString& dbPath, const QString& password, QString* error) {
    m_fields.clear();
    m_records.clear();
    m_rowCount = 0;
    QString missing; // the cipher and the reader both come from pxlib
    if (!pxlib(&missing))
        return fail(error, missing);
    std::optional<QByteArray> file = readWhole(dbPath, error);
    if (!file)
        return false;
    QString reason;
    // Has to pass before readRecords gives the bytes to pxlib, which would not return from a
    // looping block chain.
    const std::optional<ParadoxHeader> header = ParadoxFile::check(*file, &reason);
    if (!header)
        return fail(error, QStringLiteral("%1: %2").arg(QFileInfo(dbPath).fileName(), reason));
    // The key is a checksum of the password's bytes, so the password is first encoded in code page
    // 1252; the same letters in another encoding could give another key. A table with key 0
    // accepts any password.
    if (header->key != 0 && ParadoxCipher::keyOf(CodePage1252::encode(password)) != header->key)
        return fail(error, QCoreApplication::translate("ParadoxTable", "%1: wrong password")
                               .arg(QFileInfo(dbPath).fileName()));
    if (!readRecords(std::move(*file), error))
        return false;
    m_memo = ParadoxMemoFile();
    // The memo file beside the table: the same name with the extension .mb.
    const QFileInfo table(dbPath);
    // completeBaseName drops only the last extension, so "recipes.old.db" looks for
    // "recipes.old.mb", in any letter case.
    const QString memoPath =
        ParadoxFile::findIn(table.path(), table.completeBaseName() + QStringLiteral(".mb"));
    // A table without a memo file still opens: m_memo stays empty and serves the memos that fit in
    // their records.
    if (!memoPath.isEmpty()) {
        std::optional<QByteArray> memo = readWhole(memoPath, error);
        if (!memo)
            return false;
        if (!m_memo.load(std::move(*memo), header->key, &reason))
            return fail(error,
                        QStringLiteral("%1: %2").arg(QFileInfo(memoPath).fileName(), reason));
    }
    return true;
}

// Fills m_fields, m_records and m_rowCount from the table's bytes. The stream reads straight from
// the file parameter, which therefore has to live until fclose; message likewise has to outlive
// doc, whose handler writes to it.
bool ParadoxTable::readRecords(QByteArray file, QString* error) {
    const PxLib* px = pxlib(); // loaded by Open
    // pxlib reads from the bytes in memory, so it can never write to the file.
    FILE* stream = fmemopen(file.data(), size_t(file.size()), "rb");
    if (!stream)
        return fail(error, QCoreApplication::translate("ParadoxTable", "out of memory"));
    QString message;
    pxdoc_t* doc = px->create(keepMessage, nullptr, nullptr, nullptr, &message);
    if (!doc) {
        std::fclose(stream);
        return fail(error, QCoreApplication::translate("ParadoxTable", "out of memory"));
    }
    bool opened = px->openFp(doc, stream) >= 0;
    if (opened) {
        const int count = px->fieldCount(doc);
        pxfield_t* fields = px->fields(doc);
        int offset = 0;
        for (int i = 0; i < count; ++i) {
            // Offsets are the running sum of the lengths: fields of 20, 4 and 8 bytes start at 0,
            // 20 and 24.
            m_fields.append(Field{QString::fromLatin1(fields[i].px_fname), fields[i].px_ftype,
                                  fields[i].px_flen, offset});
            offset += fields[i].px_flen;
        }
        m_recordSize = px->recordSize(doc);
        // If the fields together were longer than a record, at() would reach into the next row, or
        // past the buffer in the last one.
        opened = offset <= m_recordSize;
        m_rowCount = qMax(0, px->recordCount(doc));
        m_records.resize(qint64(m_rowCount) * m_recordSize);
        // Rows lie back to back in the buffer; the first one that cannot be read stops the loop
        // and fails the whole table.
        for (int row = 0; opened && row < m_rowCount; ++row)
            opened = px->record(doc, row, m_records.data() + qint64(row) * m_recordSize) != nullptr;
        px->close(doc);
    }
    px->destroy(doc);
    std::fclose(stream);
    // Drops a half-filled result, so that no rows remain after a failure. The message from pxlib
    // is preferred to the general one.
    if (!opened) {
        m_fields.clear();
        m_records.clear();
        m_rowCount = 0;
        return fail(error, message.isEmpty() ? QCoreApplication::translate(
                                                   "ParadoxTable", "the table cannot be read")
                                             : message);
    }
    return true;
}

// Ignores letter case and gives the first match, or -1, which text answers with an empty string.
int ParadoxTable::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ParadoxTable::isMemo(int field) const {
    // value() gives a default-constructed Field for an index out of range, where operator[] would
    // be invalid; Memo relies on this, as it passes its index unchecked.
    const int type = m_fields.value(field).type;
    return type == pxfMemoBLOb || type == pxfFmtMemoBLOb;
}

// Does no range check; callers must have checked row and field. With records of 50 bytes, row 2
// and offset 10 give byte 110.
const char* ParadoxTable::at(int row, int field) const {
    return m_records.constData() + qint64(row) * m_recordSize + m_fields[field].offset;
}

QString ParadoxTable::text(int row, int field) const {
    if (row < 0 || row >= m_rowCount || field < 0 || field >= m_fields.size())
        return QString();
    const Field& f = m_fields[field];
    const char* data = at(row, field);
    switch (f.type) {
    case pxfAlpha: {
        // A value that fills the whole field has no NUL after it, so the search stops at the
        // field's length.
        const int length = int(qstrnlen(data, uint(f.length)));
        return CodePage1252::decode(data, length);
    }
    case pxfShort:
        // The length is checked so that the decoder never reads beyond the field; another length
        // reads as blank.
        if (f.length == 2)
            if (const auto value = flippedInteger<qint16>(data))
                return QString::number(*value);
        return QString();
    case pxfLong:
    case pxfAutoInc:
        if (f.length == 4)
            if (const auto value = flippedInteger<qint32>(data))
                return QString::number(*value);
        return QString();
    case pxfNumber:
    case pxfCurrency:
        if (f.length == 8)
            if (const auto value = flippedDouble(data))
                return QString::number(*value, 'g', 15);
        // Reached for a blank or odd-sized number. Fifteen significant digits hide binary
        // rounding, so a stored 0.1 + 0.2 shows as 0.3.
        return QString();
    default:
        // Drops the reason when a memo cannot be read; callers who need to tell a damaged memo
        // from an empty one use Memo directly.
        return isMemo(field) ? Memo(row, field, nullptr).value_or(QString()) : QString();
    }
}

std::optional<QString> ParadoxTable::Memo(int row, int field, QString* error) const {
    if (row < 0 || row >= m_rowCount || !isMemo(field)) {
        fail(error, QCoreApplication::translate("ParadoxTable", "no memo there"));
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes =
        m_memo.Memo(at(row, field), m_fields[field].length, error);
    if (!bytes)
        return std::nullopt;
    return CodePage1252::decode(bytes->constData(), int(bytes->size()));
}
