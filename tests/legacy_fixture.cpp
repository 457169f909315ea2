/*
 * Writes a small Paradox recipe folder for import tests and can then damage its files in chosen
 * ways. The tables go through pxlib, while the memo file is laid out here byte by byte. write()
 * hands each long text to MemoWriter before its record is stored, because the record keeps the
 * place that comes back, and it writes the memo file last, when all the texts are in. The password
 * goes through the same code page for tables and memos, so one password opens both.
 */
#include "legacy_fixture.h"

#include "import/code_page_1252.h"
#include "import/paradox_cipher.h"
#include "import/paradox_file.h"
#include "import/paradox_memo.h"

#include "import/pxlib.h"
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

using Memo = ParadoxMemoFile;
constexpr int kChunkBytes = 16;
// Chunk 21 of the block: 336 / 16.
constexpr int kSharedDataStart = 336; // after the 64 entries, on a 16-byte boundary

// The memo file as it grows: a header block, shared blocks for small memos,
// blocks of their own for large ones.
class MemoWriter {
public:
    // The header block takes offset 0, so no memo can start there and a zero m_sharedAt can mean
    // that no shared block exists yet.
    MemoWriter() : m_file(Memo::kBlock, '\0') { qToLittleEndian<quint16>(1, m_file.data() + 1); }

    // The place the record stores: block offset with the index in its low byte.
    quint32 add(const QByteArray& text) {
        return text.size() <= LegacyFixture::kSharedMemoLimit ? addShared(text) : addSingle(text);
    }

    // Enciphers the buffer in place, so it is called once, after the last add(); key 0 leaves the
    // file plain.
    QByteArray finished(quint32 key) {
        if (key != 0)
            ParadoxCipher::encryptMemo(m_file.data(), int(m_file.size()), key);
        return m_file;
    }

private:
    quint32 addShared(const QByteArray& text) {
        // Rounds up to whole chunks: 33 bytes take 3.
        const int chunks = int((text.size() + kChunkBytes - 1) / kChunkBytes);
        // A new block is begun when there is none, when the index table is full or when the text
        // does not fit in what is left. The unused rest of the old block stays empty, since only
        // the newest block is filled.
        if (m_sharedAt == 0 || m_nextIndex == Memo::kSharedEntries ||
            m_nextChunk + chunks > Memo::kBlock / kChunkBytes) {
            m_sharedAt = newBlocks(1, Memo::kSharedBlock);
            m_nextIndex = 0;
            m_nextChunk = kSharedDataStart / kChunkBytes;
        }
        // Taken after newBlocks(), which may move the whole buffer as it grows.
        char* block = m_file.data() + m_sharedAt;
        auto* entry = reinterpret_cast<unsigned char*>(block + Memo::kSharedTableAt +
                                                       m_nextIndex * Memo::kSharedEntry);
        entry[0] = static_cast<unsigned char>(m_nextChunk);
        entry[1] = static_cast<unsigned char>(chunks);
        entry[2] = 1; // change number
        // The bytes used in the last chunk: 33 bytes store 1 beside a count of 3, while 32 bytes
        // store 0 beside a count of 2.
        entry[4] = static_cast<unsigned char>(text.size() % kChunkBytes);
        std::memcpy(block + m_nextChunk * kChunkBytes, text.constData(), size_t(text.size()));
        m_nextChunk += chunks;
        // Blocks start at multiples of the block size, which leaves the low byte free for the
        // index.
        return quint32(m_sharedAt) | quint32(m_nextIndex++);
    }

    quint32 addSingle(const QByteArray& text) {
        // The head lies in front of the text and counts towards the blocks needed.
        const int blocks = int((text.size() + Memo::kSingleHead + Memo::kBlock - 1) / Memo::kBlock);
        const qint64 at = newBlocks(blocks, Memo::kSingleBlock);
        char* head = m_file.data() + at;
        qToLittleEndian<quint16>(quint16(blocks), head + 1);
        qToLittleEndian<quint32>(quint32(text.size()), head + 3);
        qToLittleEndian<quint16>(1, head + 7);
        std::memcpy(head + Memo::kSingleHead, text.constData(), size_t(text.size()));
        // 0xFF in the low byte is above every shared index, and so tells a memo with blocks of its
        // own.
        return quint32(at) | 0xFFu;
    }

    // Appends zeroed blocks and marks only the first with its kind and the count. Pointers into
    // m_file taken before this call may no longer hold.
    qint64 newBlocks(int count, char kind) {
        const qint64 at = m_file.size();
        m_file.append(QByteArray(qint64(count) * Memo::kBlock, '\0'));
        m_file[at] = kind;
        qToLittleEndian<quint16>(quint16(count), m_file.data() + at + 1);
        return at;
    }

    QByteArray m_file;
    qint64 m_sharedAt = 0;
    int m_nextIndex = 0;
    int m_nextChunk = 0;
};

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

// The length is in bytes within the record, for numbers as well as text.
struct FieldLayout {
    const char* name;
    char type;
    int length;
};

// One table: pxlib writes the header and the (enciphered) records.
class TableWriter {
public:
    // Leaves a failure in ok() instead of throwing, so the caller has to ask for it.
    TableWriter(const QString& path, const QList<FieldLayout>& fields, const QString& password)
        : m_fields(fields) {
        // A static, so pxlib is started once for the whole process however many tables are
        // written.
        static const bool booted = (PX_boot(), true);
        Q_UNUSED(booted);
        m_doc = PX_new();
        // pxlib takes the column array and its names, and frees them with the table.
        auto* columns = static_cast<pxfield_t*>(calloc(size_t(fields.size()), sizeof(pxfield_t)));
        for (int i = 0; i < fields.size(); ++i) {
            // Copied because the names are literals, which pxlib could not free.
            columns[i].px_fname = strdup(fields[i].name);
            columns[i].px_ftype = fields[i].type;
            columns[i].px_flen = fields[i].length;
            m_recordSize += fields[i].length;
        }
        m_ok = PX_create_file(m_doc, columns, int(fields.size()),
                              QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) >= 0;
        // Set before the first record goes in, so that every record is enciphered.
        if (m_ok && !password.isEmpty())
            m_ok = PX_set_parameter(m_doc, "password",
                                    CodePage1252::encode(password).constData()) >= 0;
    }
    ~TableWriter() {
        PX_close(m_doc);
        PX_delete(m_doc);
    }

    bool ok() const { return m_ok; }
    QByteArray newRecord() const { return QByteArray(m_recordSize, '\0'); }
    // Fields lie one after another without gaps: in recipe.db the memo field starts at 4 + 60 + 10
    // = 74.
    char* field(QByteArray& record, int index) const {
        int offset = 0;
        for (int i = 0; i < index; ++i)
            offset += m_fields[i].length;
        return record.data() + offset;
    }
    void putLong(QByteArray& record, int index, int value) {
        PX_put_data_long(m_doc, field(record, index), 4, value);
    }
    // A text longer than the field is cut to it; a shorter one leaves the zeros of newRecord()
    // behind it.
    void putText(QByteArray& record, int index, const QString& text) {
        const QByteArray bytes = CodePage1252::encode(text).left(m_fields[index].length);
        std::memcpy(field(record, index), bytes.constData(), size_t(bytes.size()));
    }
    // After one failure the later records are skipped and ok() stays false, so a single check
    // after the loop is enough.
    void add(QByteArray& record) { m_ok = m_ok && PX_put_record(m_doc, record.data()) >= 0; }

private:
    QList<FieldLayout> m_fields;
    pxdoc_t* m_doc = nullptr;
    int m_recordSize = 0;
    bool m_ok = false;
};

constexpr int kMemoFieldLength = LegacyFixture::kMemoInRecord + Memo::kPointerBytes;

// The field holds the start of the text, then 10 bytes: the place (4), the full length (4) and a
// change number (2). The length is that of the whole text, even where only its start fits in the
// record.
void putMemo(char* field, const QByteArray& text, quint32 place) {
    std::memcpy(field, text.constData(),
                size_t(qMin<qsizetype>(text.size(), LegacyFixture::kMemoInRecord)));
    char* pointer = field + LegacyFixture::kMemoInRecord;
    qToLittleEndian<quint32>(place, pointer);
    qToLittleEndian<quint32>(quint32(text.size()), pointer + 4);
    qToLittleEndian<quint16>(1, pointer + 8);
}

} // namespace

namespace LegacyFixture {

bool write(const QString& folder, const QList<FixtureCookbook>& cookbooks,
           const QList<FixtureRecipe>& recipes, const QString& password, QString* error) {
    const QDir dir(folder);
    {
        // Lives in a block of its own, so cookbook.db is closed before recipe.db is begun.
        TableWriter books(dir.filePath(QStringLiteral("cookbook.db")),
                          {{"BOOK_ID", pxfLong, 4}, {"TITLE", pxfAlpha, 40}}, password);
        for (const FixtureCookbook& book : cookbooks) {
            QByteArray record = books.newRecord();
            books.putLong(record, 0, book.bookId);
            books.putText(record, 1, book.title);
            books.add(record);
        }
        if (!books.ok())
            return fail(error, QStringLiteral("cookbook.db could not be written"));
    }
    MemoWriter memos;
    {
        TableWriter table(dir.filePath(QStringLiteral("recipe.db")),
                          {{"Book_ID", pxfLong, 4},
                           {"Name", pxfAlpha, 60},
                           {"Serv", pxfAlpha, 10},
                           {"Indg_Text", pxfMemoBLOb, kMemoFieldLength}},
                          password);
        for (const FixtureRecipe& recipe : recipes) {
            QByteArray record = table.newRecord();
            table.putLong(record, 0, recipe.bookId);
            table.putText(record, 1, recipe.name);
            table.putText(record, 2, recipe.servings);
            const QByteArray text = CodePage1252::encode(recipe.ingredients);
            // A text that fits in the record needs no place in the memo file and stores 0.
            quint32 place = text.size() > kMemoInRecord ? memos.add(text) : 0;
            // Close to 2 GB, far beyond the end of the small file written here, and marked as a
            // memo with its own blocks.
            if (recipe.pointerPastEnd)
                place = 0x7FFFF000u | 0xFFu;
            putMemo(table.field(record, 3), text, place);
            table.add(record);
        }
        if (!table.ok())
            return fail(error, QStringLiteral("recipe.db could not be written"));
    }
    QFile memoFile(dir.filePath(QStringLiteral("recipe.MB")));
    // Must follow the loop above, as a text added later would be missing from these bytes.
    const QByteArray memoBytes =
        memos.finished(ParadoxCipher::keyOf(CodePage1252::encode(password)));
    if (!memoFile.open(QIODevice::WriteOnly) || memoFile.write(memoBytes) != memoBytes.size())
        return fail(error, QStringLiteral("recipe.MB could not be written"));
    return true;
}

// A size below the present one drops the end of the file; a larger one would lengthen it instead.
bool cutFile(const QString& path, qint64 size) {
    return QFile::resize(path, size);
}

bool unterminateTableName(const QString& dbPath) {
    QFile file(dbPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray head = file.read(0x78);
    // Refuses a file too short for both headers, or one whose version byte is below 5 and which
    // the layout used here does not fit.
    if (head.size() < 0x78 || head.at(0x39) < 0x05)
        return false;
    // Read from the file, as the name's position depends on it: with the four fields of recipe.db
    // it starts at 120 + 8 + 4 + 16 = 148.
    const int fields = qFromLittleEndian<qint16>(head.constData() + 0x21);
    const int length = head.at(0x39) == 0x0C ? 261 : 79; // level 7 tables: 261
    // After the data header: field types (2 bytes each), the name pointer,
    // the field-name pointers (4 bytes each).
    return file.seek(0x78 + fields * 2 + 4 + fields * 4) &&
           file.write(QByteArray(length, 'x')) == length;
}

// Makes the first data block name itself as the next one, so a reader that follows the chain
// without a limit would not come to its end.
bool loopFirstBlock(const QString& dbPath, const QString& password) {
    QFile file(dbPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const std::optional<ParadoxHeader> header = ParadoxFile::check(bytes, nullptr);
    // A first block of 0 means the table has no data block to change.
    if (!header || header->firstBlock == 0)
        return false;
    const quint32 key = ParadoxCipher::keyOf(CodePage1252::encode(password));
    // Blocks count from 1, so block 1 starts right after the header.
    const qint64 at = header->headerSize + qint64(header->firstBlock - 1) * header->blockSize;
    char* block = bytes.data() + at;
    // The link lies inside the enciphered block, so the block is deciphered, changed and
    // enciphered again under the same key and number; otherwise the reader would see a random
    // link.
    if (key != 0)
        ParadoxCipher::decryptDataBlock(block, header->blockSize, key, header->firstBlock);
    qToLittleEndian<quint16>(quint16(header->firstBlock), block);
    if (key != 0)
        ParadoxCipher::encryptDataBlock(block, header->blockSize, key, header->firstBlock);
    // The length is unchanged, so writing from the start replaces the whole file.
    return file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace LegacyFixture
