#pragma once

#include "text/csv_records.h"
#include "text/row_reader.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QStringList>

// A comma-separated UTF-8 file with a header row, read record by record
// through libcsv (double-quoted fields that may hold commas, quotes written
// twice and line ends). Columns are found by their header names.
class CsvStream : public RowReader {
public:
    // The longest record read: past it a quote was surely left open, and the
    // rest of the file would otherwise become one field in memory.
    static constexpr qsizetype kLongestRecord = 1 << 20;

    CsvStream() = default;
    CsvStream(const CsvStream&) = delete;
    CsvStream& operator=(const CsvStream&) = delete;

    // Opens the file and reads its header; throws when it cannot be read, is
    // empty or names a column twice.
    void open(const QString& path);
    // Throws naming the first of names the header lacks.
    void requireColumns(const QStringList& names) const;
    int column(const QString& name) const { return m_columns.value(name, -1); }
    QString fileName() const { return m_fileName; }

    // Throws on a record whose field count differs from the header's or a
    // quote left open.
    bool next() override;
    int fieldCount() const override { return int(m_fields.size()); }
    // Throws when the field is not UTF-8.
    QString field(int column) const override;
    // The field's bytes as the file holds them.
    const QByteArray& bytes(int column) const { return m_fields.at(column); }
    QString where() const override;
    qint64 bytesRead() const override { return m_file.pos(); }
    qint64 fileSize() const override { return m_size; }

private:
    bool readRecord();
    [[noreturn]] void fail(const QString& reason, int line) const;

    QFile m_file;
    QString m_fileName;
    qint64 m_size = 0;
    std::unique_ptr<CsvRecords> m_records;
    QHash<QString, int> m_columns;
    int m_headerSize = 0;
    QList<QByteArray> m_fields;
    int m_recordLine = 0; // where the current record starts
    bool m_atEnd = false;
    mutable QStringDecoder m_decoder{QStringDecoder::Utf8};
};
