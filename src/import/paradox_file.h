#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the importer needs from a Paradox table header, read and checked
// before pxlib sees the file: pxlib trusts the header and never returns on a
// data-block chain that loops.
struct ParadoxHeader {
    int recordSize = 0;
    int headerSize = 0;
    int blockSize = 0;
    int recordCount = 0;
    int fieldCount = 0;
    int firstBlock = 0;
    quint32 key = 0; // 0: the table has no password
};

namespace ParadoxFile {
constexpr int kDataBlockHead = 6; // next block, previous block, bytes used beyond the first record

quint16 U16(const char* at);
quint32 U32(const char* at);

// The file of that name in the folder, found without regard to letter case
// (tables made on Windows may be named RECIPE.DB, recipe.MB); empty when none.
QString findIn(const QString& folder, const QString& name);

// The header of a .DB file with its data-block chain walked (at most once
// round every block the file holds): a cut-short file, a chain that leaves
// the file or loops, or a record count that disagrees with the blocks is
// refused with a reason.
std::optional<ParadoxHeader> Check(const QByteArray& file, QString* error);
} // namespace Paradox_File
