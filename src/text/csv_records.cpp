/*
 * Pushes text line by line through libcsv, whose callbacks gather fields in m_building and move
 * each finished record to m_done. The caller feeds lines with feedLine, calls finish after the
 * last one, and collects records with take after either call. m_done and m_doneLines are filled
 * and emptied in step, so a record stays paired with the line it starts on. Faults leave through
 * fail as a RowReadError.
 */
#include "text/csv_records.h"

#include "text/row_reader.h"

#include <csv.h>
#include <utility>

#include <QCoreApplication>

// The C callbacks libcsv calls during csv_parse and csv_fini; the data pointer is the CsvRecords
// that made the call.
struct CsvRecordCallbacks {
    static void field(void* bytes, size_t size, void* data) {
        auto* records = static_cast<CsvRecords*>(data);
        records->m_building.append(QByteArray(static_cast<const char*>(bytes), qsizetype(size)));
    }
    // Runs at each record's end. Setting m_buildingLine back to 0 lets the next line that is not
    // blank become the start of the next record.
    static void record(int, void* data) {
        auto* records = static_cast<CsvRecords*>(data);
        records->m_done.append(std::exchange(records->m_building, {}));
        records->m_doneLines.append(records->m_buildingLine);
        records->m_buildingLine = 0;
        records->m_buildingBytes = 0;
    }
    // Answering 0 for every character tells libcsv that nothing counts as a space, so blanks
    // around a field are not trimmed.
    static int noSpace(unsigned char) { return 0; }
};

CsvRecords::CsvRecords(const QString& fileName, Spaces spaces, qsizetype longestRecord)
    : m_fileName(fileName), m_spaces(spaces), m_longestRecord(longestRecord),
      m_parser(std::make_unique<csv_parser>()) {
    // CSV_STRICT makes csv_parse stop at a misplaced quote, and CSV_STRICT_FINI makes csv_fini
    // report a quote still open at the end.
    csv_init(m_parser.get(), CSV_STRICT | CSV_STRICT_FINI);
    if (spaces == Spaces::Kept)
        csv_set_space_func(m_parser.get(), CsvRecordCallbacks::noSpace);
}

CsvRecords::~CsvRecords() {
    // csv_free releases the buffers inside the parser; the csv_parser struct itself belongs to the
    // unique_ptr.
    csv_free(m_parser.get());
}

void CsvRecords::fail(const QString& reason, int line) const {
    throw RowReadError{line > 0 ? QCoreApplication::translate("CsvRecords", "%1 line %2: %3")
                                      .arg(m_fileName)
                                      .arg(line)
                                      .arg(reason)
                                : QStringLiteral("%1: %2").arg(m_fileName, reason)};
}

// A line libcsv makes no record of: only its line end (and, when spaces
// are trimmed, spaces and tabs).
bool CsvRecords::isBlank(const char* data, qsizetype size) const {
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        const bool space = c == ' ' || c == '\t';
        if (c != '\r' && c != '\n' && !(space && m_spaces == Spaces::Trimmed))
            return false;
    }
    return true;
}

void CsvRecords::feedLine(const char* data, qsizetype size) {
    ++m_line;
    if (m_buildingLine == 0 && !isBlank(data, size))
        m_buildingLine = m_line;
    m_buildingBytes += size;
    // Checked before parsing, so the line that crosses the limit never reaches libcsv's buffer. A
    // limit of 0 turns the check off.
    if (m_longestRecord > 0 && m_buildingBytes > m_longestRecord)
        fail(QCoreApplication::translate("CsvRecords",
                                         "a record runs over %1 KB: a quoted field is never closed")
                 .arg(m_longestRecord / 1024),
             m_buildingLine);
    // csv_parse returns how many bytes it took; a smaller count means it stopped at an error. That
    // is reported at the line just fed, not at the record's start.
    if (csv_parse(m_parser.get(), data, size_t(size), CsvRecordCallbacks::field,
                  CsvRecordCallbacks::record, this) != size_t(size))
        fail(csv_error(m_parser.get()) == CSV_EPARSE
                 ? QCoreApplication::translate(
                       "CsvRecords", "a quote is out of place (a quote inside a quoted field is "
                                     "written twice)")
                 : QString::fromUtf8(csv_strerror(csv_error(m_parser.get()))),
             m_line);
}

void CsvRecords::finish() {
    // csv_fini also hands over a last record that has no line end, so take must be called once
    // more afterwards.
    if (csv_fini(m_parser.get(), CsvRecordCallbacks::field, CsvRecordCallbacks::record, this) != 0)
        fail(QCoreApplication::translate("CsvRecords", "a quoted field is never closed"),
             m_buildingLine);
}

bool CsvRecords::take(QList<QByteArray>* fields, int* line) {
    if (m_done.isEmpty())
        return false;
    *fields = m_done.takeFirst();
    *line = m_doneLines.takeFirst();
    return true;
}
