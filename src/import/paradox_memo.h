#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The memo (.MB) file of a Paradox table, held in memory and deciphered
// once. Every pointer and length is checked against the file, so a damaged
// or cut-short file gives an error, never a read outside it.
//
// A memo field of a record ends in ten bytes: the memo's place in the .MB
// file (block offset, low byte an index), its length, a change number. A
// memo no longer than the bytes before them is kept in the record alone.
class ParadoxMemoFile {
public:
    static constexpr int Block = 4096;
    static constexpr int kPointerBytes = 10;
    // Block kinds, the first byte of a block.
    static constexpr char kHeaderBlock = 0;
    static constexpr char kSingleBlock = 2; // one memo over one or more blocks
    static constexpr char kSharedBlock = 3; // up to 64 small memos
    static constexpr int kSingleHead = 9;   // kind, block count, length, change number
    static constexpr int kSharedTableAt = 12;
    static constexpr int kSharedEntry = 5; // start / 16, 16-byte chunks, change number, length % 16
    static constexpr int kSharedEntries = 64;

    // No .MB file: memos kept in their records still read.
    ParadoxMemoFile() = default;
    // The stored bytes of the file; key 0 for a table without a password.
    bool Load(QByteArray stored, quint32 key, QString* error);

    // The memo's bytes for the field as the record holds it.
    std::optional<QByteArray> Memo(const char* field, int fieldLength, QString* error) const;

private:
    std::optional<QByteArray> single(qint64 offset, quint32 length, QString* error) const;
    std::optional<QByteArray> shared(qint64 offset, int index, quint32 length,
                                     QString* error) const;

    QByteArray m_file;
    bool m_loaded = false;
};
