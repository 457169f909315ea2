#include "text/csv_stream.h"

#include <QFileInfo>
#include <csv.h>

struct CsvCallbacks {
    static void field(void* bytes, size_t size, void* data) {
        auto* stream = static_cast<CsvStream*>(data);
        stream->m_building.append(QByteArray(static_cast<const char*>(bytes), qsizetype(size)));
    }
    static void record(int, void* data) {
        auto* stream = static_cast<CsvStream*>(data);
        stream->m_done.append(std::exchange(stream->m_building, {}));
        stream->m_doneLines.append(stream->m_buildingLine);
        stream->m_buildingLine = 0;
        stream->m_buildingBytes = 0;
    }
};

CsvStream::CsvStream() : m_parser(std::make_unique<csv_parser>()) {
    // Strict: a quote out of place is refused at its line rather than
    // read as some other split of the fields.
    csv_init(m_parser.get(), CSV_STRICT | CSV_STRICT_FINI);
}

CsvStream::~CsvStream() {
    csv_free(m_parser.get());
}

void CsvStream::fail(const QString& reason, int line) const {
    throw RowReadError{line > 0 ? QStringLiteral("%1 line %2: %3").arg(m_fileName).arg(line).arg(reason)
                                : QStringLiteral("%1: %2").arg(m_fileName, reason)};
}

void CsvStream::open(const QString& path) {
    m_fileName = QFileInfo(path).fileName();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot be read"), 0);
    m_size = m_file.size();
    if (!readRecord())
        fail(QStringLiteral("the file is empty"), 0);
    m_headerSize = int(m_fields.size());
    for (int index = 0; index < m_headerSize; ++index) {
        QString name = field(index).trimmed();
        if (index == 0 && name.startsWith(QChar(0xFEFF)))
            name.remove(0, 1);
        // Which of the two would be read is anybody's guess.
        if (!name.isEmpty() && m_columns.contains(name))
            fail(QStringLiteral("the header names the column \"%1\" twice").arg(name),
                 m_recordLine);
        m_columns.insert(name, index);
    }
}

void CsvStream::requireColumns(const QStringList& names) const {
    for (const QString& name : names)
        if (column(name) < 0)
            fail(QStringLiteral("the header lacks the column \"%1\"").arg(name), 1);
}

// Lines are fed one at a time, so a record's first line is known and a
// quote left open stops at kLongestRecord rather than at the end of memory.
bool CsvStream::readRecord() {
    while (m_done.isEmpty()) {
        if (m_atEnd)
            return false;
        const QByteArray line = m_file.readLine();
        if (line.isEmpty()) {
            m_atEnd = true;
            if (m_file.error() != QFileDevice::NoError)
                fail(QStringLiteral("cannot be read: %1").arg(m_file.errorString()), m_line);
            if (csv_fini(m_parser.get(), CsvCallbacks::field, CsvCallbacks::record, this) != 0)
                fail(QStringLiteral("a quoted field is never closed"), m_buildingLine);
            continue;
        }
        ++m_line;
        const bool blank = line.trimmed().isEmpty();
        if (m_buildingLine == 0 && !blank)
            m_buildingLine = m_line;
        m_buildingBytes += line.size();
        if (m_buildingBytes > kLongestRecord)
            fail(QStringLiteral("a record runs over %1 KB: a quoted field is never closed")
                     .arg(kLongestRecord / 1024),
                 m_buildingLine);
        if (csv_parse(m_parser.get(), line.constData(), size_t(line.size()), CsvCallbacks::field,
                      CsvCallbacks::record, this) != size_t(line.size()))
            fail(csv_error(m_parser.get()) == CSV_EPARSE
                     ? QStringLiteral("a quote is out of place (a quote inside a quoted field is "
                                      "written twice)")
                     : QString::fromUtf8(csv_strerror(csv_error(m_parser.get()))),
                 m_line);
    }
    m_fields = m_done.takeFirst();
    m_recordLine = m_doneLines.takeFirst();
    return true;
}

bool CsvStream::next() {
    if (!readRecord())
        return false;
    if (m_fields.size() != m_headerSize)
        fail(QStringLiteral("expected %1 fields, found %2").arg(m_headerSize).arg(m_fields.size()),
             m_recordLine);
    return true;
}

QString CsvStream::field(int column) const {
    m_decoder.resetState();
    QString text = m_decoder.decode(m_fields.at(column));
    if (m_decoder.hasError())
        fail(QStringLiteral("the text is not UTF-8"), m_recordLine);
    return text;
}

QString CsvStream::where() const {
    return QStringLiteral("%1 line %2").arg(m_fileName).arg(m_recordLine);
}
