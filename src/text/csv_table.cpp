#include "text/csv_table.h"

#include "text/csv_records.h"
#include "text/row_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

// Hands the text to libcsv a line at a time, so each record knows the line
// it starts on (a line ends in LF, CR LF or CR alone), and takes each
// record as it is whole.
void readRecords(const QByteArray& bytes, qsizetype from, CsvRecords& parsed,
                 QList<QStringList>* records, QList<int>* lines) {
    QList<QByteArray> fields;
    int line = 0;
    const auto take = [&] {
        while (parsed.take(&fields, &line)) {
            QStringList texts;
            texts.reserve(fields.size());
            for (const QByteArray& field : fields)
                texts << QString::fromUtf8(field);
            records->append(texts);
            lines->append(line);
        }
    };
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    while (from < size) {
        qsizetype end = from;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            ++end;
        if (end < size)
            ++end; // the line end goes with its line
        parsed.feedLine(data + from, end - from);
        take();
        from = end;
    }
    parsed.finish();
    take();
}

} // namespace

bool CsvTable::load(const QString& path, QString* error, qint64 largest) {
    m_fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("CsvTable", "%1: cannot be read").arg(m_fileName);
        return false;
    }
    const auto tooLarge = [&] {
        *error = QCoreApplication::translate("CsvTable", "%1: the file is over %2 MB")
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
    // Decoded whole only to learn whether it is UTF-8: the fields are
    // decoded one by one below.
    const QString text = decode(bytes);
    if (decode.hasError()) {
        *error = QCoreApplication::translate("CsvTable", "%1: the file is not UTF-8 text")
                     .arg(m_fileName);
        return false;
    }
    // Kept as the file holds them, as every field always was.
    CsvRecords parsed(m_fileName, CsvRecords::Spaces::Kept);
    QList<QStringList> records;
    QList<int> lines;
    try {
        readRecords(bytes, bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0, parsed, &records, &lines);
    } catch (const RowReadError& failure) {
        *error = failure.message;
        return false;
    }
    if (records.isEmpty()) {
        *error = QCoreApplication::translate("CsvTable", "%1: the file is empty").arg(m_fileName);
        return false;
    }
    const QStringList header = records.takeFirst();
    const int headerLine = lines.takeFirst();
    for (int index = 0; index < header.size(); ++index) {
        const QString name = header.at(index).trimmed();
        // Which of the two would be read is anybody's guess.
        if (!name.isEmpty() && m_columns.contains(name)) {
            *error = QCoreApplication::translate(
                         "CsvTable", "%1 line %2: the header names the column \"%3\" twice")
                         .arg(m_fileName)
                         .arg(headerLine)
                         .arg(name);
            return false;
        }
        m_columns.insert(name, index);
    }
    for (int row = 0; row < records.size(); ++row) {
        if (records.at(row).size() != header.size()) {
            *error =
                QCoreApplication::translate("CsvTable", "%1 line %2: expected %3 fields, found %4")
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
            *error = QCoreApplication::translate("CsvTable",
                                                 "%1 line 1: the header lacks the column \"%2\"")
                         .arg(m_fileName, name);
            return false;
        }
    return true;
}

QString CsvTable::where(int row) const {
    return QCoreApplication::translate("CsvTable", "%1 line %2")
        .arg(m_fileName)
        .arg(m_lines.at(row));
}
