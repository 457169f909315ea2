#include "import/ingredient_split.h"

#include "data/folded_keys.h"
#include "import/legacy_lines.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringView>

#include <memory>

namespace {

struct VulgarFraction {
    char16_t character;
    const char* text;
};

constexpr VulgarFraction kVulgarFractions[] = {
    {0x00BC, "1/4"},  {0x00BD, "1/2"}, {0x00BE, "3/4"}, {0x2150, "1/7"}, {0x2151, "1/9"},
    {0x2152, "1/10"}, {0x2153, "1/3"}, {0x2154, "2/3"}, {0x2155, "1/5"}, {0x2156, "2/5"},
    {0x2157, "3/5"},  {0x2158, "4/5"}, {0x2159, "1/6"}, {0x215A, "5/6"}, {0x215B, "1/8"},
    {0x215C, "3/8"},  {0x215D, "5/8"}, {0x215E, "7/8"},
};

constexpr char16_t kFractionSlash = 0x2044;
constexpr char16_t kEnDash = 0x2013;
constexpr char16_t kEmDash = 0x2014;

const char* fractionText(QChar c) {
    for (const VulgarFraction& fraction : kVulgarFractions)
        if (c.unicode() == fraction.character)
            return fraction.text;
    return nullptr;
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What an amount at the start of a line is made of before it is written out.
bool isAmountCharacter(QChar c) {
    return isAsciiDigit(c) || c == QLatin1Char(' ') || c == QLatin1Char('.') ||
           c == QLatin1Char('/') || c == QChar(kFractionSlash) || fractionText(c);
}

qsizetype amountEnd(QStringView line, qsizetype from) {
    while (from < line.size() && isAmountCharacter(line[from]))
        ++from;
    return from;
}

qsizetype blanksEnd(QStringView line, qsizetype from) {
    while (from < line.size() && line[from] == QLatin1Char(' '))
        ++from;
    return from;
}

bool holdsNumber(QStringView run) {
    for (const QChar c : run)
        if (isAsciiDigit(c) || fractionText(c))
            return true;
    return false;
}

// The amount in the program's own writing: ASCII digits, blanks, points and slashes.
QString writtenOut(QStringView run) {
    QString text;
    for (const QChar c : run) {
        if (const char* fraction = fractionText(c)) {
            if (!text.isEmpty() && isAsciiDigit(text.back()))
                text += QLatin1Char(' ');
            text += QLatin1String(fraction);
        } else {
            text += c == QChar(kFractionSlash) ? QLatin1Char('/') : c;
        }
    }
    return text;
}

// Where the second value of a range ("-3", " – 3", " to 3") that follows
// an amount ends; from itself when no range follows.
qsizetype rangeEnd(QStringView line, qsizetype from) {
    qsizetype at = blanksEnd(line, from);
    if (at < line.size() &&
        (line[at] == QLatin1Char('-') || line[at] == QChar(kEnDash) || line[at] == QChar(kEmDash)))
        at += 1;
    else if (line.mid(at, 3).compare(QLatin1String("to "), Qt::CaseInsensitive) == 0)
        at += 3;
    else
        return from;
    at = blanksEnd(line, at);
    const qsizetype end = amountEnd(line, at);
    return holdsNumber(line.mid(at, end - at)) ? end : from;
}

// The line with the amount at its start written out and a range cut to its
// first value.
QString withAmountWrittenOut(const QString& line) {
    const qsizetype end = amountEnd(line, 0);
    const QStringView amount = QStringView(line).left(end);
    if (!holdsNumber(amount))
        return line;
    QString result = writtenOut(amount);
    result += QLatin1Char(' ');
    result += QStringView(line).mid(rangeEnd(line, end));
    return result;
}

// Tabs and no-break spaces count as the blanks the older split collapses.
QString blanksAsSpaces(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QChar(0x00A0))
            c = QLatin1Char(' ');
    return text;
}

QString lookUp(const MeasureLookup& measures, const QString& name) {
    return measures && !name.isEmpty() ? measures(name) : QString();
}

// Written unit words, case-folded, and the measurement each stands for.
const QHash<QString, QString>& unitWords() {
    static const QHash<QString, QString> kWords = {
        {"cups", "cup"},
        {"tablespoon", "tbsp"},
        {"tablespoons", "tbsp"},
        {"tbs", "tbsp"},
        {"tbsps", "tbsp"},
        {"teaspoon", "tsp"},
        {"teaspoons", "tsp"},
        {"tsps", "tsp"},
        {"g", "gram"},
        {"grams", "gram"},
        {"kg", "kilogram"},
        {"kilograms", "kilogram"},
        {"mg", "milligram"},
        {"milligrams", "milligram"},
        {"lb", "pound"},
        {"lbs", "pound"},
        {"pounds", "pound"},
        {"oz", "ounce"},
        {"ounces", "ounce"},
        {"fl. oz", "fl oz"},
        {"fluid ounce", "fl oz"},
        {"fluid ounces", "fl oz"},
        {"milliliter", "ml"},
        {"milliliters", "ml"},
        {"millilitre", "ml"},
        {"millilitres", "ml"},
        {"l", "liter"},
        {"liters", "liter"},
        {"litre", "liter"},
        {"litres", "liter"},
        {"pints", "pint"},
        {"quarts", "quart"},
        {"gallons", "gallon"},
        {"pinches", "pinch"},
        {"dashes", "dash"},
        {"cans", "can"},
        {"cloves", "clove"},
        {"slices", "slice"},
        {"packages", "package"},
        {"sticks", "stick"},
    };
    return kWords;
}

// MealMaster's unit codes and the measurement each stands for; letter case
// counts, as "T" and "t" differ.
const QHash<QString, QString>& mealMasterCodes() {
    static const QHash<QString, QString> kCodes = {
        {"c", "cup"},      {"T", "tbsp"},      {"tb", "tbsp"},      {"t", "tsp"},
        {"ts", "tsp"},     {"lb", "pound"},    {"oz", "ounce"},     {"ea", "each"},
        {"pn", "pinch"},   {"ds", "dash"},     {"qt", "quart"},     {"pt", "pint"},
        {"g", "gram"},     {"kg", "kilogram"}, {"mg", "milligram"}, {"ml", "ml"},
        {"l", "liter"},    {"ga", "gallon"},   {"fl", "fl oz"},     {"cn", "can"},
        {"pk", "package"}, {"sl", "slice"},
    };
    return kCodes;
}

// The measurement the words name: as they stand, without a closing point,
// or through the table of unit words.
QString measureNamed(const QString& words, const MeasureLookup& measures) {
    const QString stored = lookUp(measures, words);
    if (!stored.isEmpty())
        return stored;
    QString key = foldKey(words);
    if (key.endsWith(QLatin1Char('.')))
        key.chop(1);
    const QString target = unitWords().value(key, key);
    return target.compare(words, Qt::CaseInsensitive) == 0 ? QString() : lookUp(measures, target);
}

// The measurement that the text starts with (two words, else one), taken off
// the text. As in the older split, a measure needs text after it.
QString takeMeasure(QString& text, const MeasureLookup& measures) {
    const qsizetype first = text.indexOf(QLatin1Char(' '));
    if (first < 0)
        return {};
    const qsizetype second = text.indexOf(QLatin1Char(' '), first + 1);
    for (const qsizetype end : {second, first}) {
        if (end < 0)
            continue;
        const QString measure = measureNamed(text.left(end), measures);
        if (!measure.isEmpty()) {
            text = text.mid(end + 1);
            return measure;
        }
    }
    return {};
}

// A size in parentheses at the start of the text ("(14 oz) can tomatoes"),
// taken off the text.
QString takeLeadingNote(QString& text) {
    if (!text.startsWith(QLatin1Char('(')))
        return {};
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (close < 0)
        return {};
    const QString note = text.left(close + 1);
    text = text.mid(close + 1).trimmed();
    return note;
}

QString joined(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QLatin1Char(' ') + second;
}

// The one pantry item the text names.
PantryItemName onlyMatch(const QString& text, const PantryLookup& pantry) {
    if (text.isEmpty())
        return {};
    const QList<PantryItemName> items = pantry(text);
    return items.size() == 1 ? items.first() : PantryItemName();
}

// The one pantry item the item names, a parenthesised note at its end left
// out ("tomatoes (14 oz)" names "Tomato"); failing that, the words before a
// preparation note after a semicolon or comma, as recipes write them
// ("Butter; melted", "butter, softened").
PantryItemName pantryMatch(const QString& item, const PantryLookup& pantry) {
    if (!pantry)
        return {};
    QString text = item;
    if (text.endsWith(QLatin1Char(')'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            text = text.left(open).trimmed();
    }
    const PantryItemName whole = onlyMatch(text, pantry);
    if (!whole.name.isEmpty())
        return whole;
    static const QRegularExpression kNote(QStringLiteral("[;,]"));
    const qsizetype cut = text.indexOf(kNote);
    return cut > 0 ? onlyMatch(text.left(cut).trimmed(), pantry) : PantryItemName();
}

// The pantry match of the split's item; a counted item gives a line with
// an amount and no measure its measure, as stored.
void matchPantry(IngredientSplit& split, const MeasureLookup& measures,
                 const PantryLookup& pantry) {
    const PantryItemName match = pantryMatch(split.item, pantry);
    split.pantryItem = match.name;
    if (split.measure.isEmpty() && !split.amount.isEmpty() && isCountMeasure(match.measure))
        split.measure = lookUp(measures, match.measure);
}

QString codeMeasure(const QString& code, const MeasureLookup& measures) {
    const QHash<QString, QString>& codes = mealMasterCodes();
    auto found = codes.constFind(code);
    if (found == codes.cend())
        found = codes.constFind(code.toLower()); // "TB" as "tb"; "T" was found as it is
    if (found != codes.cend())
        return lookUp(measures, found.value());
    return lookUp(measures, code); // a measurement of the user's own, "cl" say
}

// The folded text as written, with a plural ending added, and with one taken off.
QStringList pluralForms(const QString& text) {
    const QString folded = foldKey(text.simplified());
    QStringList forms{folded, folded + QLatin1String("s"), folded + QLatin1String("es")};
    if (folded.endsWith(QLatin1Char('s')))
        forms.append(folded.chopped(1));
    if (folded.endsWith(QLatin1String("es")))
        forms.append(folded.chopped(2));
    forms.removeDuplicates();
    return forms;
}

} // namespace

bool isVulgarFraction(QChar c) {
    return fractionText(c) != nullptr;
}

IngredientSplit splitIngredientLine(const QString& line, const MeasureLookup& measures,
                                    const PantryLookup& pantry) {
    const LegacyLine legacy = LegacyLines::split(withAmountWrittenOut(blanksAsSpaces(line)),
                                                   [](const QString&) { return false; });
    IngredientSplit split;
    split.amount = legacy.amount;
    QString rest = legacy.name;
    const QString note = takeLeadingNote(rest);
    split.measure = takeMeasure(rest, measures);
    split.item = joined(rest, note);
    matchPantry(split, measures, pantry);
    return split;
}

IngredientSplit splitMealMasterIngredient(const QString& amount, const QString& unitCode,
                                          const QString& text, const MeasureLookup& measures,
                                          const PantryLookup& pantry) {
    const QString code = unitCode.trimmed();
    const QString body = text.simplified();
    // Nothing in the amount and unit columns: the text is a line of its
    // own ("1000.125 cup flour", an amount too long for the columns).
    if (amount.trimmed().isEmpty() && code.isEmpty())
        return splitIngredientLine(body, measures, pantry);
    IngredientSplit split;
    split.amount = withAmountWrittenOut(amount.simplified())
                       .simplified()
                       .left(LegacyLines::kAmountLength)
                       .trimmed();
    const bool noMeasure = code.isEmpty() || code == QLatin1String("x");
    QString rest = body;
    // Without a code the unit, if any, is written in the text.
    split.measure = code.isEmpty() ? takeMeasure(rest, measures)
                    : noMeasure    ? QString()
                                   : codeMeasure(code, measures);
    split.item = noMeasure || !split.measure.isEmpty() ? rest : joined(code, rest);
    matchPantry(split, measures, pantry);
    return split;
}

QString mealMasterCodeOf(const QString& measure) {
    // Two-letter codes where the table has them: "tb" and "ts" survive a
    // reader that folds letter case, as "T" and "t" would not.
    static const QHash<QString, QString> kWritten = [] {
        QHash<QString, QString> written;
        const QHash<QString, QString>& codes = mealMasterCodes();
        for (auto code = codes.cbegin(); code != codes.cend(); ++code) {
            QString& kept = written[foldKey(code.value())];
            if (kept.isEmpty() || code.key().size() > kept.size() ||
                (code.key().size() == kept.size() && code.key() < kept))
                kept = code.key();
        }
        return written;
    }();
    return kWritten.value(foldKey(measure.trimmed()));
}

MeasureLookup measureLookupOf(const QStringList& names) {
    auto stored = std::make_shared<QHash<QString, QString>>();
    for (const QString& name : names) {
        const QString key = foldKey(name.trimmed());
        if (!stored->contains(key))
            stored->insert(key, name);
    }
    return [stored](const QString& name) { return stored->value(foldKey(name.trimmed())); };
}

PantryLookup pantryLookupOf(const QList<PantryItemName>& items) {
    auto byName = std::make_shared<QHash<QString, QList<PantryItemName>>>();
    for (const PantryItemName& item : items)
        (*byName)[foldKey(item.name.simplified())].append(item);
    return [byName](const QString& text) {
        QList<PantryItemName> named;
        for (const QString& form : pluralForms(text))
            named += byName->value(form);
        return named;
    };
}

PantryLookup pantryLookupOf(const QStringList& names) {
    QList<PantryItemName> items;
    for (const QString& name : names)
        items.append(PantryItemName{name, QString()});
    return pantryLookupOf(items);
}

bool isCountMeasure(const QString& measure) {
    static const QStringList kCounts = {"each",        "ea",    "whole", "large", "medium", "small",
                                       "extra large", "jumbo", "piece", "item",  "unit"};
    return !measure.isEmpty() && kCounts.contains(measure.simplified(), Qt::CaseInsensitive);
}
