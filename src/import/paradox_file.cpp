#include "import/paradox_file.h"

#include "import/paradox_cipher.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QtEndian>
#include <climits>
#include <cstring>

namespace {
// Offsets in the header of a .DB file.
constexpr int kRecordSizeAt = 0x00;
constexpr int kHeaderSizeAt = 0x02;
constexpr int kBlockKilobytesAt = 0x05;
constexpr int kRecordCountAt = 0x06;
constexpr int kFirstBlockAt = 0x0E;
constexpr int kFieldCountAt = 0x21;
constexpr int kKeyAt = 0x25;
constexpr int kLaterKeyAt = 0x5C; // level 4 and later: 0x25 then holds FF00FF00
constexpr quint32 kKeyMoved = 0xFF00FF00;
constexpr int kSmallestHeader = 0x58;
constexpr int kLongHeader = 0x78; // with the data header of level 4 and later
constexpr int kFileTypeAt = 0x04;
constexpr int kFileVersionAt = 0x39;

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

bool validBlockSize(int kilobytes) {
    return kilobytes == 1 || kilobytes == 2 || kilobytes == 3 || kilobytes == 4 || kilobytes == 8 ||
           kilobytes == 16 || kilobytes == 32;
}

// Walks the chain from the first block; false with a reason when it leaves
// the file, loops, or holds another number of records than the header says.
bool walkChain(const QByteArray& file, const ParadoxHeader& header, QString* error) {
    const qint64 blocksInFile = (file.size() - header.headerSize) / header.blockSize;
    QSet<int> seen;
    qint64 records = 0;
    for (int block = header.firstBlock; block != 0;) {
        if (block > blocksInFile)
            return fail(error, QCoreApplication::translate(
                                   "ParadoxFile", "data block %1 lies beyond the end of the file")
                                   .arg(block));
        if (seen.contains(block))
            return fail(error, QCoreApplication::translate(
                                   "ParadoxFile", "the data blocks run in a loop at block %1")
                                   .arg(block));
        seen.insert(block);
        const qint64 at = header.headerSize + qint64(block - 1) * header.blockSize;
        QByteArray head = file.mid(at, ParadoxCipher::kChunk);
        if (header.key != 0)
            ParadoxCipher::decryptDataBlock(head.data(), head.size(), header.key, block);
        const int used = qFromLittleEndian<qint16>(head.constData() + 4);
        if (used < -header.recordSize || used % header.recordSize != 0 ||
            ParadoxFile::kDataBlockHead + used + header.recordSize > header.blockSize)
            return fail(
                error,
                QCoreApplication::translate("ParadoxFile", "data block %1 is damaged").arg(block));
        records += used / header.recordSize + 1;
        block = ParadoxFile::readU16(head.constData());
    }
    if (records != header.recordCount)
        return fail(error, QCoreApplication::translate(
                               "ParadoxFile", "the data blocks hold %1 records, the header says %2")
                               .arg(records)
                               .arg(header.recordCount));
    return true;
}
} // namespace

namespace ParadoxFile {

quint16 readU16(const char* at) {
    return qFromLittleEndian<quint16>(at);
}

quint32 readU32(const char* at) {
    return qFromLittleEndian<quint32>(at);
}

QString findIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& entry : names)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

namespace {
// pxlib copies the table-name area of the header into a buffer of its own
// and takes it as a C string: an area with no NUL would be read past its end.
// The area follows the fixed header (longer in data files of level 4 and
// later), the field types, the name pointer and, in most file types, the
// field-name pointers; it is 261 bytes in level 7 files, else 79.
bool tableNameEnds(const QByteArray& file, const ParadoxHeader& header) {
    const auto byteAt = [&](int at) { return static_cast<unsigned char>(file.at(at)); };
    const int fileType = byteAt(kFileTypeAt);
    const int version = byteAt(kFileVersionAt);
    const bool withFieldNames = QList<int>{0, 2, 3, 5, 6, 8}.contains(fileType);
    const bool longHeader = withFieldNames && version >= 5;
    const qint64 at = (longHeader ? kLongHeader : kSmallestHeader) + header.fieldCount * 2 + 4 +
                      (withFieldNames ? header.fieldCount * 4 : 0);
    const qint64 length = version == 12 ? 261 : 79;
    if (at + length > header.headerSize || at + length > file.size())
        return false;
    return std::memchr(file.constData() + at, '\0', size_t(length)) != nullptr;
}
} // namespace

std::optional<ParadoxHeader> check(const QByteArray& file, QString* error) {
    if (file.size() < kSmallestHeader) {
        fail(error, QCoreApplication::translate("ParadoxFile",
                                                "the file is too short for a table header"));
        return std::nullopt;
    }
    const char* bytes = file.constData();
    ParadoxHeader header;
    header.recordSize = readU16(bytes + kRecordSizeAt);
    header.headerSize = readU16(bytes + kHeaderSizeAt);
    const int kilobytes = static_cast<unsigned char>(bytes[kBlockKilobytesAt]);
    header.blockSize = kilobytes * 1024;
    header.recordCount = static_cast<int>(qMin<quint32>(readU32(bytes + kRecordCountAt), INT_MAX));
    header.firstBlock = readU16(bytes + kFirstBlockAt);
    header.fieldCount = qFromLittleEndian<qint16>(bytes + kFieldCountAt);
    header.key = readU32(bytes + kKeyAt);
    if (header.key == kKeyMoved)
        header.key = header.headerSize >= kLaterKeyAt + 4 && file.size() >= kLaterKeyAt + 4
                         ? readU32(bytes + kLaterKeyAt)
                         : 0;
    bool sound = validBlockSize(kilobytes) && header.headerSize >= kSmallestHeader &&
                 header.headerSize <= file.size() && header.fieldCount > 0 &&
                 header.fieldCount <= 255 && header.recordSize > 0 &&
                 header.recordSize + kDataBlockHead <= header.blockSize;
    if (!sound) {
        fail(error, QCoreApplication::translate("ParadoxFile", "the table header is damaged"));
        return std::nullopt;
    }
    if (!tableNameEnds(file, header)) {
        fail(error,
             QCoreApplication::translate("ParadoxFile", "the table name in the header has no end"));
        return std::nullopt;
    }
    if (!walkChain(file, header, error))
        return std::nullopt;
    return header;
}

} // namespace ParadoxFile
