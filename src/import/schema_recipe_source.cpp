#include "import/schema_recipe_source.h"

#include "import/html_recipe_data.h"
#include "import/recipe_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <utility>

namespace {

// Recipes sit near the top of the data; deeper lists are not walked, so a
// hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 8;

// A recipe as found: JSON-LD texts may hold entities and markup, which the
// HTML parser already took out of microdata.
struct FoundRecipe {
    QJsonObject data;
    QStringList sectionHeadings;
    bool fromMarkup = false;
};

// The lines a text shows, blanks collapsed, empty ones dropped.
QStringList linesOf(const QString& text, bool fromMarkup) {
    QStringList lines;
    for (const QString& line :
         RecipeText::splitLines(fromMarkup ? text : HtmlRecipeData::plainText(text)))
        if (const QString shown = line.simplified(); !shown.isEmpty())
            lines.append(shown);
    return lines;
}

QString cleaned(const QString& text, bool fromMarkup) {
    return linesOf(text, fromMarkup).join(QLatin1Char(' '));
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
    return std::any_of(names.cbegin(), names.cend(), HtmlRecipeData::isRecipeTypeName);
}

void collectRecipes(const QJsonValue& value, int depth, QList<FoundRecipe>& found) {
    if (depth > kMaxDepth)
        return;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectRecipes(item, depth + 1, found);
        return;
    }
    const QJsonObject object = value.toObject();
    if (isRecipeType(object.value(QLatin1String("@type"))))
        found.append(FoundRecipe{object, {}, false});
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

QStringList categoriesOf(const FoundRecipe& recipe) {
    QStringList categories;
    for (const QString& text : textsOf(recipe.data.value(QLatin1String("recipeCategory"))))
        for (const QString& category : text.split(QLatin1Char(',')))
            if (const QString name = cleaned(category, recipe.fromMarkup); !name.isEmpty())
                categories.append(name);
    return categories;
}

// A text may hold several lines where a page put them into one.
QStringList ingredientsOf(const FoundRecipe& recipe) {
    QJsonValue value = recipe.data.value(QLatin1String("recipeIngredient"));
    if (value.isUndefined() || value.isNull())
        value = recipe.data.value(QLatin1String("ingredients"));
    QStringList lines;
    for (const QString& text : textsOf(value))
        lines += linesOf(text, recipe.fromMarkup);
    return lines;
}

bool hasType(const QJsonObject& object, const char* type) {
    return textsOf(object.value(QLatin1String("@type"))).contains(QLatin1String(type));
}

// recipeInstructions as pages write them: a text, a list of texts, of
// HowToStep items (their "text", else their "name") or of HowToSection
// items (the section's name, then its steps), or an ItemList of these.
void appendDirections(const QJsonValue& value, bool fromMarkup, int depth, QStringList& lines) {
    if (depth > kMaxDepth)
        return;
    if (value.isString()) {
        lines += linesOf(value.toString(), fromMarkup);
        return;
    }
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            appendDirections(item, fromMarkup, depth + 1, lines);
        return;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue text = object.value(QLatin1String("text"));
    const QJsonValue name = object.value(QLatin1String("name"));
    if (hasType(object, "HowToSection") || text.isUndefined())
        appendDirections(name, fromMarkup, depth + 1, lines);
    else
        appendDirections(text, fromMarkup, depth + 1, lines);
    appendDirections(object.value(QLatin1String("itemListElement")), fromMarkup, depth + 1, lines);
}

QString notesOf(const FoundRecipe& recipe) {
    QStringList directions;
    appendDirections(recipe.data.value(QLatin1String("recipeInstructions")), recipe.fromMarkup, 0,
                     directions);
    return RecipeText::notesText(recipe.sectionHeadings, directions);
}

// Parses JSON text, adding the recipes it holds; false when it does not parse.
bool readJson(const QString& text, QList<FoundRecipe>& found, QJsonParseError* parseError) {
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
    return QCoreApplication::translate(
               "SchemaRecipeSource",
               "The recipe data in this file could not be read: %1 at offset %2")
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

// Reads the page's JSON-LD blocks, and its microdata when they hold no
// recipe (pages that carry both describe one recipe twice). The first block
// that does not parse gives the problem, told only when nothing holds a recipe.
void readPage(const QString& page, QList<FoundRecipe>& found, QString* problem) {
    const HtmlRecipeData::Page read = HtmlRecipeData::read(page.toUtf8());
    for (const HtmlRecipeData::JsonLdBlock& block : read.blocks) {
        QJsonParseError parseError{};
        if (!readJson(unwrapped(block.text), found, &parseError) && problem->isEmpty())
            *problem = unreadable(parseError, block.offset + parseError.offset);
    }
    if (!found.isEmpty())
        return;
    for (const HtmlRecipeData::MicrodataRecipe& recipe : read.recipes)
        found.append(FoundRecipe{recipe.item, recipe.sectionHeadings, true});
}

} // namespace

bool SchemaRecipeSource::open(const QString& path, QString* error) {
    QString text;
    return RecipeText::readFile(path, &text, error) &&
           openText(text, QFileInfo(path).completeBaseName(), error);
}

bool SchemaRecipeSource::openText(const QString& text, const QString& title, QString* error) {
    return read(text, QStringView(text).trimmed().startsWith(QLatin1Char('<')), title, error);
}

bool SchemaRecipeSource::openPage(const QString& text, const QString& title, QString* error) {
    return read(text, true, title, error);
}

bool SchemaRecipeSource::read(const QString& text, bool page, const QString& title,
                              QString* error) {
    QList<FoundRecipe> found;
    QString problem;
    if (page)
        readPage(text, found, &problem);
    else if (QJsonParseError parseError{}; !readJson(text, found, &parseError))
        problem = unreadable(parseError, parseError.offset);
    QList<ListedRecipe> listed;
    m_lines.clear();
    for (const FoundRecipe& recipe : found) {
        listed.append(ListedRecipe{
            cleaned(textsOf(recipe.data.value(QLatin1String("name"))).value(0), recipe.fromMarkup),
            servingsOf(recipe.data.value(QLatin1String("recipeYield"))), categoriesOf(recipe),
            notesOf(recipe)});
        m_lines.append(ingredientsOf(recipe));
    }
    listRecipes(listed, title);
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
