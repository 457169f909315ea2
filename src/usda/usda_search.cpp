/*
 * Turns a search text into two results that must agree: a view over the food index and a filter on
 * T_DESC. apply() has the index read first, then takes one of three paths: an empty text lists
 * every food, a barcode that leads to an indexed food lists just that one, and the rest, including
 * a barcode no food has, goes on to a search of the descriptions. Each filter call also carries
 * the row to stand on, 0 when the view is empty.
 */
#include "usda/usda_search.h"

#include "data/db_names.h"
#include "data/tmdb.h"

namespace UsdaSearch {

// "a*b_5" becomes "a%b\_5%": LIKE's own signs get a backslash, so the query must name the
// backslash as its escape character. The closing "%" is what makes a plain text match the start of
// a description.
QString likePattern(const QString& text) {
    QString pattern;
    for (QChar c : text) {
        if (c == QLatin1Char('*'))
            pattern += QLatin1Char('%');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\') + c;
        else
            pattern += c;
    }
    return pattern + QLatin1Char('%');
}

bool isBarcode(const QString& text) {
    constexpr int kShortest = 8;  // EAN-8
    constexpr int kLongest = 14;  // GTIN-14
    if (text.size() < kShortest || text.size() > kLongest)
        return false;
    // Compared with '0' to '9' because QChar::isDigit() would also accept the digits of other
    // scripts.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString barcodeFood(TMDB& mdb, const QString& barcode) {
    DbTable branded(mdb.ADO_USDA, {DbNames::kBrand, DbNames::kNdbNo, QString()});
    if (!branded.hasColumn(DbNames::kBrandGtinUpc))
        return QString(); // a release without branded foods
    // The same product is published as UPC-A (12), EAN-13 or GTIN-14:
    // the longer forms are the shorter with zeros in front.
    QString bare = barcode;
    // The last character stays, so "00000000" becomes "0" and not an empty form.
    while (bare.size() > 1 && bare.startsWith(QLatin1Char('0')))
        bare.remove(0, 1);
    QStringList forms{barcode, bare};
    // "012345678905" leaves 11 digits, so width 8 is passed over and the forms of 12, 13 and 14
    // digits are added.
    for (int width : {8, 12, 13, 14})
        if (bare.size() <= width)
            forms << bare.rightJustified(width, QLatin1Char('0'));
    forms.removeDuplicates();
    for (const QString& form : std::as_const(forms))
        if (branded.locateExactly(DbNames::kBrandGtinUpc, form))
            return branded.text(DbNames::kNdbNo);
    return QString();
}

UsdaFoodView apply(TMDB& mdb, UsdaFoodIndex& index, const QString& text) {
    index.readAll();
    if (text.isEmpty()) {
        mdb.T_DESC->setFilter(TableFilter(), index.size() > 0 ? index.rowIdAt(0) : 0);
        return UsdaFoodView::range(0, index.size());
    }
    if (isBarcode(text)) {
        const QString ndbNo = barcodeFood(mdb, text);
        DbTable food(mdb.ADO_USDA, {DbNames::kDesc, DbNames::kNdbNo, QString()});
        if (!ndbNo.isEmpty() && food.locateExactly(DbNames::kNdbNo, ndbNo)) {
            const int position = index.positionOf(food.rowId());
            // A negative position means the index lacks the food; the text is then searched as a
            // description.
            if (position >= 0) {
                mdb.T_DESC->setFilter(TableFilter::equalsIgnoringCase(DbNames::kNdbNo, ndbNo),
                                      food.rowId());
                return UsdaFoodView::listed({position});
            }
        }
    }
    const UsdaFoodView view = index.match(text);
    mdb.T_DESC->setFilter(TableFilter::likeIgnoringCase(DbNames::kLongDesc, likePattern(text)),
                          view.size() > 0 ? index.rowIdAt(view.positionAt(0)) : 0);
    return view;
}

QString noMatchHint(const QString& text) {
    if (text.isEmpty() || text.contains(QLatin1Char('*')))
        return QString();
    return QStringLiteral("No food begins with \"%1\"; type *%1 to find it anywhere").arg(text);
}

} // namespace UsdaSearch
