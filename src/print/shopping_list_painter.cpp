/*
 * Prints a shopping list from the text grid that its cells method gives, through a
 * PagedText::Page. The grid's first row supplies the cost heading, its last the total, so it must
 * have both.
 */
#include "print/shopping_list_painter.h"

#include "print/paged_text.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace ShoppingListPainter {

bool print(QPagedPaintDevice& device, const ShoppingList& list, int decimals) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PagedText::Page page(painter, device);
    const QFont plain = PagedText::cardFont(10, false);
    page.row(list.caption, QString(), PagedText::cardFont(18, true), 26);
    const QList<QStringList> cells = list.cells(decimals);
    page.row(QCoreApplication::translate("ShoppingListPainter", "Batches: %1").arg(list.batches),
             cells.first().at(3), plain, PagedText::kLineHeight);
    page.rule();
    // Skips the heading and the total: of 5 rows, 1 to 3 are printed here.
    for (int row = 1; row + 1 < cells.size(); ++row) {
        const QStringList& cell = cells.at(row);
        // simplified closes the double space an empty cell would leave.
        page.row(QStringList{cell.at(0), cell.at(1), cell.at(2)}.join(QLatin1Char(' ')).simplified(),
                 cell.at(3), plain, PagedText::kLineHeight);
    }
    page.rule();
    page.row(cells.last().at(2), cells.last().at(3), PagedText::cardFont(10, true),
             PagedText::kLineHeight);
    return painter.end();
}

} // namespace ShoppingListPainter
