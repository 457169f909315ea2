/*
 * Turns a format word into a GridFormat, and lays a grid out as aligned text in two passes: one
 * for the column widths, one to pad and join the cells.
 */
#include "cli/grid_output.h"

// The match is case-sensitive, so "CSV" is refused; *format stays untouched when the answer is
// false.
bool parseGridFormat(const QString& word, GridFormat* format) {
    if (word == QLatin1String("table"))
        *format = GridFormat::Table;
    else if (word == QLatin1String("csv"))
        *format = GridFormat::Csv;
    else if (word == QLatin1String("json"))
        *format = GridFormat::Json;
    else
        return false;
    return true;
}

QString tableText(const QList<QStringList>& grid) {
    QList<int> widths;
    for (const QStringList& row : grid)
        for (int column = 0; column < row.size(); ++column) {
            // Rows may differ in length, so the widths grow to fit the longest row.
            if (widths.size() <= column)
                widths << 0;
            widths[column] = qMax(widths[column], int(row.at(column).trimmed().size()));
        }
    QString text;
    for (const QStringList& row : grid) {
        QStringList cells;
        for (int column = 0; column < row.size(); ++column) {
            const QString cell = row.at(column).trimmed();
            bool number = false;
            // "12.5" parses and goes right; "12 g" and an empty cell do not and go left.
            cell.toDouble(&number);
            cells << (number ? cell.rightJustified(widths[column])
                             : cell.leftJustified(widths[column]));
        }
        text += cells.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    }
    return text;
}
