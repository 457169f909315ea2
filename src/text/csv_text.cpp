/*
 * Builds the text of a CSV export, encodes it and writes it to disk, with two helpers for file
 * names. fromGrid and fromList return text, encoded turns text into bytes, and writeFileWhole
 * takes bytes.
 */
#include "text/csv_text.h"

#include "data/replaced_file.h"

#include <QStringEncoder>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

bool needsQuotes(const QString& cell) {
    // The test for codes below 32 catches tabs and line ends inside a cell.
    for (QChar c : cell)
        if (c == QLatin1Char(' ') || c == QLatin1Char('"') || c == QLatin1Char(',') ||
            c.unicode() < 32)
            return true;
    return false;
}

QString withoutBlanksAfterQuotes(QString line) {
    const QString quoteBlank = QStringLiteral("\" ");
    // Repeated because one pass removes only one blank after a quote: a quote followed by two
    // blanks still has one left after the first pass.
    while (line.contains(quoteBlank))
        line.replace(quoteBlank, QStringLiteral("\""));
    return line;
}

} // namespace

namespace CsvText {

QString fromGrid(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row) {
            if (needsQuotes(cell))
                cells << QLatin1Char('"') +
                             QString(cell).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
                             QLatin1Char('"');
            else
                cells << cell;
        }
        // Blanks are removed from the joined line, after quoting, so a blank that opens a quoted
        // cell goes too. A row without cells becomes a bare line end.
        text += withoutBlanksAfterQuotes(cells.join(QLatin1Char(','))) + kLineEnd;
    }
    return text;
}

QString fromList(const QStringList& items) {
    QString text;
    for (const QString& item : items)
        text += QLatin1Char('"') + item + QLatin1Char('"') + kLineEnd;
    return text;
}

QByteArray encoded(const QString& text) {
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

} // namespace Csv_Text

QString proposedCsvName(const QString& title) {
    return title.contains(QStringLiteral(".csv")) ? title : title + QStringLiteral(".csv");
}

QString folderPart(const QString& fileName) {
    const int slash = int(fileName.lastIndexOf(QLatin1Char('/')));
    // Keeping slash + 1 characters includes the separator: "a/b.csv" gives "a/".
    return slash < 0 ? QString() : fileName.left(slash + 1);
}

bool writeFileWhole(const QString& path, const QByteArray& bytes) {
    QString error;
    return ReplacedFile::write(path, bytes, ReplacedFile::Access::UserFile, &error);
}
