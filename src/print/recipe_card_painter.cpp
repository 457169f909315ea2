/*
 * Prints a recipe card by handing its rows, notes and label to a PagedText::Page, which breaks the
 * pages. print draws on the device's page layout as it finds it; pdf sets up a writer in memory
 * with its own size and margins and passes it to print.
 */
#include "print/recipe_card_painter.h"

#include "print/label_painter.h"
#include "print/paged_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

namespace RecipeCardPainter {

using PagedText::cardFont;
using PagedText::kLineHeight;

bool print(QPagedPaintDevice& device, const RecipeCard& card) {
    QPainter painter;
    // Begun here and not in the constructor, so that a device that cannot start gives false before
    // a Page is made for it.
    if (!painter.begin(&device))
        return false;
    PagedText::Page page(painter, device);
    page.row(card.name, QString(), cardFont(18, true), 26);
    page.row(QCoreApplication::translate("RecipeCardPainter", "Servings: %1").arg(card.servings),
             QCoreApplication::translate("RecipeCardPainter", "Cost"), cardFont(10, false),
             kLineHeight);
    page.rule();
    for (const RecipeCard::Line& line : card.lines)
        page.row(line.text, line.cost, cardFont(10, false), kLineHeight);
    page.rule();
    page.row(QCoreApplication::translate("RecipeCardPainter", "Total cost"), card.totalCost,
             cardFont(10, true), kLineHeight);
    // An empty text means the card has no such figure, and its row is left out whole, heading
    // included; the total cost is printed regardless.
    if (!card.servingCost.isEmpty())
        page.row(QCoreApplication::translate("RecipeCardPainter", "Cost per serving"),
                 card.servingCost, cardFont(10, true), kLineHeight);
    if (!card.menuPrice.isEmpty())
        page.row(QCoreApplication::translate("RecipeCardPainter", "Menu price"), card.menuPrice,
                 cardFont(10, true), kLineHeight);
    if (!card.foodCost.isEmpty())
        page.row(QCoreApplication::translate("RecipeCardPainter", "Food cost"), card.foodCost,
                 cardFont(10, true), kLineHeight);
    if (!card.notes.isEmpty())
        page.paragraph(card.notes, cardFont(10, false));
    page.label(card.label);
    // Ending the painter finishes the document, so pdf can return its bytes while the writer still
    // exists.
    return painter.end();
}

QByteArray pdf(const RecipeCard& card, const QPageSize& pageSize) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                          QPageLayout::Millimeter);
    writer.setTitle(card.name);
    print(writer, card);
    return bytes;
}

} // namespace RecipeCardPainter
