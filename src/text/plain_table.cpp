/*
 * Lays out the grid in two passes: the first finds the widest trimmed cell of each column, the
 * second pads the cells to it. Rows may differ in length, and a row without cells gives an empty
 * line.
 */
#include "text/plain_table.h"

QString tableText(const QList<QStringList>& grid) {
    QList<int> widths;
    for (const QStringList& row : grid)
        for (int column = 0; column < row.size(); ++column) {
            // Columns are visited from 0 upwards, so widths is never more than one entry short.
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
            // Only the success flag matters. QString reads numbers in the C locale, so "1.5" goes
            // right while "1,5" and an empty cell go left.
            cell.toDouble(&number);
            cells << (number ? cell.rightJustified(widths[column])
                             : cell.leftJustified(widths[column]));
        }
        // Only the right end is cut: a row whose first cells are empty keeps
        // its place under its columns.
        QString line = cells.join(QStringLiteral("  "));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}
