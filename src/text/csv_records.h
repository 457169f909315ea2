#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

struct csv_parser;

// Comma-separated records read by libcsv from text fed to it a line at a
// time (double-quoted fields may hold commas, quotes written twice and line
// ends), each record with the line it starts on. Strict: a quote out of
// place is refused at its line rather than read as some other split of the
// fields. Faults are thrown as RowReadError naming the file and the line.
class CsvRecords {
public:
    enum class Spaces { Trimmed, Kept };

    // longestRecord > 0 refuses a record that runs over it: past it a quote
    // was surely left open, and the rest of the text would otherwise become
    // one field in memory.
    CsvRecords(const QString& fileName, Spaces spaces, qsizetype longestRecord = 0);
    ~CsvRecords();
    CsvRecords(const CsvRecords&) = delete;
    CsvRecords& operator=(const CsvRecords&) = delete;

    // One line of the text with its line end (the last may lack it).
    void feedLine(const char* data, qsizetype size);
    // The end of the text: a quote still open is refused.
    void finish();
    // The next whole record and its first line; false when none is whole yet.
    bool take(QList<QByteArray>* fields, int* line);
    int linesFed() const { return m_line; }

    [[noreturn]] void fail(const QString& reason, int line) const;

private:
    friend struct CsvRecordCallbacks;
    bool isBlank(const char* data, qsizetype size) const;

    QString m_fileName;
    Spaces m_spaces;
    qsizetype m_longestRecord;
    std::unique_ptr<csv_parser> m_parser;
    // The record being parsed and the finished ones not yet taken.
    QList<QByteArray> m_building;
    QList<QList<QByteArray>> m_done;
    QList<int> m_doneLines;
    int m_line = 0;         // lines fed
    int m_buildingLine = 0; // where the record being parsed starts; 0 between records
    qsizetype m_buildingBytes = 0;
};
