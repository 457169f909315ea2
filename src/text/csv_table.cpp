#include "text/csv_table.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

// Splits the text into records of fields; false when a quote stays open.
bool parse(const QString& text, QList<QStringList>* records, QList<int>* lines) {
    QStringList fields;
    QString field;
    bool quoted = false;
    bool recordStarted = false;
    int line = 1;
    int recordLine = 1;
    // A line ends in LF, CR LF or CR alone.
    const auto crBeforeLf = [&](qsizetype at) {
        return text.at(at) == QLatin1Char('\r') && at + 1 < text.size() &&
               text.at(at + 1) == QLatin1Char('\n');
    };
    const auto endRecord = [&] {
        fields << field;
        if (fields.size() > 1 || !fields.first().isEmpty()) { // a blank line holds no record
            records->append(fields);
            lines->append(recordLine);
        }
        fields.clear();
        field.clear();
        recordStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!recordStarted) {
            recordStarted = true;
            recordLine = line;
        }
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !crBeforeLf(i)))
                    ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (crBeforeLf(i))
                ++i; // CR LF is one line end
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    if (quoted)
        return false;
    if (recordStarted)
        endRecord(); // a last line without its line end
    return true;
}

} // namespace

bool CsvTable::load(const QString& path, QString* error, qint64 largest) {
    m_fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read").arg(m_fileName);
        return false;
    }
    const auto tooLarge = [&] {
        *error = QStringLiteral("%1: the file is over %2 MB")
                     .arg(m_fileName)
                     .arg(largest / kMegabyte);
        return false;
    };
    if (largest > 0 && file.size() > largest)
        return tooLarge();
    // A pipe tells no size: it is read in pieces, no further than the limit
    // (a single read of the limit would take the limit's memory at once).
    QByteArray bytes;
    if (largest <= 0 || !file.isSequential()) {
        bytes = file.readAll();
    } else {
        constexpr qint64 kPiece = 1 << 20;
        while (bytes.size() <= largest) {
            const QByteArray piece = file.read(std::min(kPiece, largest + 1 - bytes.size()));
            if (piece.isEmpty())
                break; // the end of the pipe
            bytes += piece;
        }
    }
    if (largest > 0 && bytes.size() > largest)
        return tooLarge();
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError()) {
        *error = QStringLiteral("%1: the file is not UTF-8 text").arg(m_fileName);
        return false;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> records;
    QList<int> lines;
    if (!parse(text, &records, &lines)) {
        *error = QStringLiteral("%1: a quoted field is never closed").arg(m_fileName);
        return false;
    }
    if (records.isEmpty()) {
        *error = QStringLiteral("%1: the file is empty").arg(m_fileName);
        return false;
    }
    const QStringList header = records.takeFirst();
    const int headerLine = lines.takeFirst();
    for (int index = 0; index < header.size(); ++index) {
        const QString name = header.at(index).trimmed();
        // Which of the two would be read is anybody's guess.
        if (!name.isEmpty() && m_columns.contains(name)) {
            *error = QStringLiteral("%1 line %2: the header names the column \"%3\" twice")
                         .arg(m_fileName)
                         .arg(headerLine)
                         .arg(name);
            return false;
        }
        m_columns.insert(name, index);
    }
    for (int row = 0; row < records.size(); ++row) {
        if (records.at(row).size() != header.size()) {
            *error = QStringLiteral("%1 line %2: expected %3 fields, found %4")
                         .arg(m_fileName)
                         .arg(lines.at(row))
                         .arg(header.size())
                         .arg(records.at(row).size());
            return false;
        }
    }
    m_rows = std::move(records);
    m_lines = std::move(lines);
    return true;
}

bool CsvTable::requireColumns(const QStringList& names, QString* error) const {
    for (const QString& name : names)
        if (column(name) < 0) {
            *error = QStringLiteral("%1 line 1: the header lacks the column \"%2\"")
                         .arg(m_fileName, name);
            return false;
        }
    return true;
}

QString CsvTable::where(int row) const {
    return QStringLiteral("%1 line %2").arg(m_fileName).arg(m_lines.at(row));
}
