/*
 * Reads a CSV file record by record, taking lines from the file only until CsvRecords holds a
 * whole record. open must come first: it creates the parser that readRecord and fail rely on, and
 * takes the first record as the header. Each next then replaces m_fields, which field decodes only
 * when asked.
 */
#include "text/csv_stream.h"

#include <QCoreApplication>
#include <QFileInfo>

void CsvStream::fail(const QString& reason, int line) const {
    m_records->fail(reason, line);
}

void CsvStream::open(const QString& path) {
    m_fileName = QFileInfo(path).fileName();
    // Made before the file is opened, because fail goes through m_records even when opening fails.
    m_records = std::make_unique<CsvRecords>(m_fileName, CsvRecords::Spaces::Trimmed,
                                             kLongestRecord);
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        fail(QCoreApplication::translate("CsvStream", "cannot be read"), 0);
    m_size = m_file.size();
    if (!readRecord())
        fail(QCoreApplication::translate("CsvStream", "the file is empty"), 0);
    m_headerSize = int(m_fields.size());
    for (int index = 0; index < m_headerSize; ++index) {
        // m_fields still holds the header record here, so field reads the column names.
        QString name = field(index).trimmed();
        // A byte order mark left on the first name would keep column() from finding it.
        if (index == 0 && name.startsWith(QChar(0xFEFF)))
            name.remove(0, 1);
        // Which of the two would be read is anybody's guess.
        if (!name.isEmpty() && m_columns.contains(name))
            fail(
                QCoreApplication::translate("CsvStream", "the header names the column \"%1\" twice")
                    .arg(name),
                m_recordLine);
        m_columns.insert(name, index);
    }
}

void CsvStream::requireColumns(const QStringList& names) const {
    for (const QString& name : names)
        if (column(name) < 0)
            fail(QCoreApplication::translate("CsvStream", "the header lacks the column \"%1\"")
                     .arg(name),
                 1);
}

// Lines are fed one at a time, so a record's first line is known and a
// quote left open stops at kLongestRecord rather than at the end of memory.
bool CsvStream::readRecord() {
    // One line may finish no record, being blank or ending inside a quoted field, so lines are fed
    // until one is whole.
    while (!m_records->take(&m_fields, &m_recordLine)) {
        if (m_atEnd)
            return false;
        const QByteArray line = m_file.readLine();
        // An empty result means the end or a read error, which error() tells apart; a blank line
        // still carries its line end.
        if (line.isEmpty()) {
            m_atEnd = true;
            if (m_file.error() != QFileDevice::NoError)
                fail(QCoreApplication::translate("CsvStream", "cannot be read: %1")
                         .arg(m_file.errorString()),
                     m_records->linesFed());
            m_records->finish();
            // Goes round once more to take a last record that finish completed; if there is none,
            // m_atEnd ends the loop.
            continue;
        }
        m_records->feedLine(line.constData(), line.size());
    }
    return true;
}

bool CsvStream::next() {
    if (!readRecord())
        return false;
    if (m_fields.size() != m_headerSize)
        fail(QCoreApplication::translate("CsvStream", "expected %1 fields, found %2")
                 .arg(m_headerSize)
                 .arg(m_fields.size()),
             m_recordLine);
    return true;
}

QString CsvStream::field(int column) const {
    // One decoder serves every call, so the state left by an earlier field, errors included, is
    // cleared first.
    m_decoder.resetState();
    QString text = m_decoder.decode(m_fields.at(column));
    if (m_decoder.hasError())
        fail(QCoreApplication::translate("CsvStream", "the text is not UTF-8"), m_recordLine);
    return text;
}

QString CsvStream::where() const {
    return QCoreApplication::translate("CsvStream", "%1 line %2").arg(m_fileName).arg(m_recordLine);
}
