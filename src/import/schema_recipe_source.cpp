/*
 * Finds schema.org recipes in JSON or in the script blocks of a web page, and turns them into
 * plain names, servings, categories and ingredient lines. openText sends a page through readPage
 * and other text straight to readJson; both gather recipe objects through collectRecipes. Each
 * object then becomes one listed recipe and one entry of m_lines, in the same order, so a recipe's
 * index fits both. ingredientLines and splitLines depend on that match and check the index with
 * holds first.
 */
#include "import/schema_recipe_source.h"

#include "import/recipe_text.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// Recipes sit near the top of the data; deeper lists are not walked, so a
// hostile file cannot exhaust the stack.
constexpr int MaxDepth = 8;
// "&frac12;" and "&#x1F600;" are the longest references worth reading.
constexpr qsizetype MaxReferenceLength = 10;

const QHash<QString, char16_t>& namedReferences() {
    // Built at the first call and kept. Names are matched by exact case, and each stands for a
    // single UTF-16 unit, which is why char16_t is enough.
    static const QHash<QString, char16_t> references = {
        {"amp", u'&'},      {"lt", u'<'},       {"gt", u'>'},       {"quot", u'"'},
        {"apos", u'\''},    {"nbsp", 0x00A0},   {"frac12", 0x00BD}, {"frac14", 0x00BC},
        {"frac34", 0x00BE}, {"deg", 0x00B0},    {"times", 0x00D7},  {"reg", 0x00AE},
        {"copy", 0x00A9},   {"trade", 0x2122},  {"agrave", 0x00E0}, {"acirc", 0x00E2},
        {"auml", 0x00E4},   {"ccedil", 0x00E7}, {"egrave", 0x00E8}, {"eacute", 0x00E9},
        {"ecirc", 0x00EA},  {"iuml", 0x00EF},   {"ntilde", 0x00F1}, {"ocirc", 0x00F4},
        {"ouml", 0x00F6},   {"ucirc", 0x00FB},  {"uuml", 0x00FC},   {"szlig", 0x00DF},
        {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"ldquo", 0x201C},  {"rdquo", 0x201D},
        {"ndash", 0x2013},  {"mdash", 0x2014},  {"hellip", 0x2026},
    };
    return references;
}

// The text a character reference stands for ("amp", "#233", "#xE9"); null
// when it is none.
QString referenced(QStringView name) {
    if (!name.startsWith(QLatin1Char('#'))) {
        const auto found = namedReferences().constFind(name.toString());
        return found == namedReferences().cend() ? QString() : QString(QChar(found.value()));
    }
    const bool hex =
        name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
    bool isNumber = false;
    // "#xE9" skips two characters and reads E9 in base 16, "#233" skips one and reads base 10;
    // both give 233. A "#" or "#x" without digits is no number.
    const char32_t code = name.mid(hex ? 2 : 1).toUInt(&isNumber, hex ? 16 : 10);
    // Zero, values past the end of Unicode and lone surrogates are no characters; the null result
    // makes the caller keep the reference as written.
    if (!isNumber || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return QString::fromUcs4(&code, 1);
}

// Replaces the references it knows and copies everything else unchanged, a stray "&" included.
// Text is gone through once, so "&amp;lt;" becomes "&lt;" and not "<".
QString decodeReferences(const QString& text) {
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // The semicolon must be among the next MaxReferenceLength characters. In "&frac12;" it
            // is found at 6, which is the length of the name; -1 (none) and 0 ("&;") both mean no
            // reference.
            const qsizetype length =
                QStringView(text).mid(i + 1, MaxReferenceLength).indexOf(QLatin1Char(';'));
            const QString character =
                length > 0 ? referenced(QStringView(text).mid(i + 1, length)) : QString();
            if (!character.isNull()) {
                decoded += character;
                // Moves to the semicolon, and the loop's own step passes it: for "&amp;" at 0, i
                // becomes 4 and then 5.
                i += length + 1;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

QString cleaned(const QString& text) {
    // References are decoded first, so that a no-break space from "&nbsp;" is also trimmed or
    // folded into a plain blank.
    return decodeReferences(text).simplified();
}

// The texts of a value that is a text or a list of texts.
QStringList textsOf(const QJsonValue& value) {
    QStringList texts;
    if (value.isString())
        texts.append(value.toString());
    // toArray() is empty for anything but a list, so a single text skips this loop. Items that are
    // not texts are dropped.
    for (const QJsonValue& item : value.toArray())
        if (item.isString())
            texts.append(item.toString());
    return texts;
}

bool isRecipeType(const QJsonValue& type) {
    const QStringList names = textsOf(type);
    return std::any_of(names.cbegin(), names.cend(), [](const QString& name) {
        return name == QLatin1String("Recipe") || name.endsWith(QLatin1String("/Recipe")) ||
               name.endsWith(QLatin1String(":Recipe"));
    });
}

// Appends recipes in the order of the data. Each list and each "@graph" adds one to the depth, and
// values deeper than MaxDepth are passed over without an error.
void collectRecipes(const QJsonValue& value, int depth, QList<QJsonObject>& found) {
    if (depth > MaxDepth)
        return;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectRecipes(item, depth + 1, found);
        return;
    }
    // A text, number or null becomes an empty object here, which has neither a type nor a graph
    // and so adds nothing.
    const QJsonObject object = value.toObject();
    if (isRecipeType(object.value(QLatin1String("@type"))))
        found.append(object);
    // Looked at for a recipe object too, so an object can give itself and the recipes of its
    // graph.
    const QJsonValue graph = object.value(QLatin1String("@graph"));
    if (!graph.isUndefined())
        collectRecipes(graph, depth + 1, found);
}

// The first item with a usable number wins: ["family size", "6 portions"] gives "6", and "4-6"
// gives "4". A missing yield or one without a number gives an empty text.
QString servingsOf(const QJsonValue& yield) {
    const QJsonArray list = yield.isArray() ? yield.toArray() : QJsonArray{yield};
    for (const QJsonValue& item : list) {
        const QString servings = RecipeText::wholeNumber(
            item.isDouble() ? QString::number(item.toDouble()) : item.toString());
        if (!servings.isEmpty())
            return servings;
    }
    return {};
}

QStringList categoriesOf(const QJsonObject& recipe) {
    QStringList categories;
    // Split at commas before decoding, so a comma written as "&#44;" stays inside its category.
    // "Dinner, Soup," gives two names, as the empty piece after the last comma is dropped.
    for (const QString& text : textsOf(recipe.value(QLatin1String("recipeCategory"))))
        for (const QString& category : text.split(QLatin1Char(',')))
            if (const QString name = cleaned(category); !name.isEmpty())
                categories.append(name);
    return categories;
}

// A text may hold several lines where a page put them into one.
QStringList ingredientsOf(const QJsonObject& recipe) {
    QJsonValue value = recipe.value(QLatin1String("recipeIngredient"));
    // Only a missing or null value falls back to the older key; an empty list is taken as it
    // stands.
    if (value.isUndefined() || value.isNull())
        value = recipe.value(QLatin1String("ingredients"));
    QStringList lines;
    // Lines are split before cleaning, because cleaning turns line breaks into blanks and would
    // join the ingredients.
    for (const QString& text : textsOf(value))
        for (const QString& line : RecipeText::splitLines(text))
            if (const QString ingredient = cleaned(line); !ingredient.isEmpty())
                lines.append(ingredient);
    return lines;
}

// Parses JSON text, adding the recipes it holds; false when it does not parse.
bool readJson(const QString& text, QList<QJsonObject>& found, QJsonParseError* parseError) {
    // The parser works on UTF-8, so its error offset counts bytes and not the characters of the
    // QString.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), parseError);
    if (parseError->error != QJsonParseError::NoError)
        return false;
    collectRecipes(document.isArray() ? QJsonValue(document.array())
                                      : QJsonValue(document.object()),
                   0, found);
    return true;
}

// The offset counts UTF-8 bytes from the start of the file's text.
QString unreadable(const QJsonParseError& parseError, qsizetype offset) {
    return QStringLiteral("The recipe data in this file could not be read: %1 at offset %2")
        .arg(parseError.errorString(), QString::number(offset));
}

// The block with the comment or CDATA marks that old browsers needed
// blanked out; blanks, not cuts, so that offsets stay those of the file.
QString unwrapped(QString block) {
    const QStringView inner = QStringView(block).trimmed();
    // The first pair that fits is blanked and the loop ends: inner still views the text as it was
    // before the change, so it must not be used for another pass.
    for (const auto& [open, close] :
         {std::pair{QLatin1String("<!--"), QLatin1String("-->")},
          std::pair{QLatin1String("<![CDATA["), QLatin1String("]]>")}}) {
        // The length test keeps the two marks from overlapping: "<!-->" starts with "<!--" and
        // ends with "-->", but has 5 characters where 7 are needed.
        if (inner.size() < open.size() + close.size() || !inner.startsWith(open) ||
            !inner.endsWith(close))
            continue;
        // Both positions are worked out before the first replace, which may move the block's data
        // away from the view.
        const qsizetype start = inner.data() - block.constData();
        const qsizetype end = start + inner.size();
        block.replace(start, open.size(), QString(open.size(), QLatin1Char(' ')));
        block.replace(end - close.size(), close.size(), QString(close.size(), QLatin1Char(' ')));
        break;
    }
    return block;
}

// Reads the page's JSON-LD blocks; the first that does not parse gives the
// problem, told only when no block holds a recipe.
void readPage(const QString& page, QList<QJsonObject>& found, QString* problem) {
    // Group 1 is the tag's attributes, group 2 its content. The content match is the shortest one,
    // so each block ends at its own closing tag.
    static const QRegularExpression script(QStringLiteral("<script\\b([^>]*)>(.*?)</script\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression jsonLd(
        QStringLiteral("\\btype\\s*=\\s*[\"']?\\s*application/ld\\+json\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatchIterator blocks = script.globalMatch(page); blocks.hasNext();) {
        const QRegularExpressionMatch block = blocks.next();
        if (!jsonLd.match(block.capturedView(1)).hasMatch())
            continue;
        QJsonParseError parseError{};
        // readJson comes first in the condition, so later blocks are still read once a problem is
        // noted; their own problems are not kept.
        if (!readJson(unwrapped(block.captured(2)), found, &parseError) && problem->isEmpty()) {
            // The parser counts from the start of the block, so the UTF-8 length of the page
            // before it is added: 100 bytes before and an error at 20 are reported as 120.
            const qsizetype start = QStringView(page).left(block.capturedStart(2)).toUtf8().size();
            *problem = unreadable(parseError, start + parseError.offset);
        }
    }
}

} // namespace

bool SchemaRecipeSource::open(const QString& path, QString* error) {
    QString text;
    return RecipeText::readFile(path, &text, error) &&
           openText(text, QFileInfo(path).completeBaseName(), error);
}

// Replaces whatever was read before, also when it fails: with nothing found, m_lines and the
// listed recipes end up empty.
bool SchemaRecipeSource::openText(const QString& text, const QString& title, QString* error) {
    QList<QJsonObject> found;
    QString problem;
    if (QStringView(text).trimmed().startsWith(QLatin1Char('<')))
        readPage(text, found, &problem);
    else if (QJsonParseError parseError{}; !readJson(text, found, &parseError))
        problem = unreadable(parseError, parseError.offset);
    QList<ListedRecipe> listed;
    m_lines.clear();
    // One entry goes to each list per recipe, also when it has no name or no ingredients; skipping
    // one in either list would give later recipes another's lines.
    for (const QJsonObject& recipe : found) {
        listed.append(ListedRecipe{cleaned(recipe.value(QLatin1String("name")).toString()),
                                   servingsOf(recipe.value(QLatin1String("recipeYield"))),
                                   categoriesOf(recipe)});
        m_lines.append(ingredientsOf(recipe));
    }
    listRecipes(listed, title);
    // One recipe is enough for success, even if another block of the page did not parse.
    if (!found.isEmpty())
        return true;
    if (error)
        *error = problem.isEmpty() ? noRecipeMessage() : problem;
    return false;
}

QStringList SchemaRecipeSource::ingredientLines(const SourceRecipe& recipe, QString* error) const {
    return holds(recipe, error) ? m_lines[recipe.index] : QStringList();
}

QList<IngredientSplit> SchemaRecipeSource::splitLines(const SourceRecipe& recipe,
                                                      const MeasureLookup& measures,
                                                      const PantryLookup& pantry) const {
    QList<IngredientSplit> split;
    // An index outside the file gives an empty list. No reason is passed on, as this method has no
    // error to report it in.
    if (!holds(recipe, nullptr))
        return split;
    for (const QString& line : m_lines[recipe.index])
        split.append(splitIngredientLine(line, measures, pantry));
    return split;
}
