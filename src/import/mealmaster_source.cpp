/*
 * Reads MealMaster text in one pass, line by line, through three stages: outside a recipe, in its
 * header and ingredient list, and in its directions. Ingredient lines are recognised by their
 * fixed columns, and the first line that fits no ingredient form starts the directions. Each
 * finished recipe goes into two lists that run in step, one for its description and one for its
 * ingredient lines. The source keeps the ingredient lines in their cells, and joins them for
 * display or splits them against the user's measurements only when asked.
 */
#include "import/mealmaster_source.h"

#include "import/recipe_text.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace {

using Line = MealMasterSource::Line;

// These are offsets from 0, while the column numbers beside them count from 1. Offsets 7 and 10
// are the blanks between the cells.
constexpr qsizetype kAmountWidth = 7;  // columns 1-7
constexpr qsizetype kCodeColumn = 8;   // columns 9-10
constexpr qsizetype kTextColumn = 11;  // column 12 on
constexpr qsizetype kRightColumn = 41; // a second column from column 42

// A header line also passes isHeading, so it has to be tested first.
bool isHeader(QStringView trimmed) {
    return (trimmed.startsWith(u"MMMMM-----") || trimmed.startsWith(u"----------")) &&
           trimmed.contains(QLatin1String("Meal-Master"), Qt::CaseInsensitive);
}

bool isEnd(QStringView trimmed) {
    return trimmed == u"MMMMM" || trimmed == u"-----";
}

// Checked after the end line, which it would match as well.
bool isHeading(QStringView trimmed) {
    return trimmed.startsWith(u"MMMMM-") || trimmed.startsWith(u"-----");
}

bool isAmountColumnCharacter(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') ||
           c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
           isVulgarFraction(c);
}

// The ingredient in one column of a line, when its cells fit the layout.
std::optional<Line> columnLine(QStringView cells) {
    // "      2 c  Flour" gives "2", "c" and "Flour". A letter in the first seven columns, as in "
    // Mix well", rules the line out. Short lines are checked as far as they reach, so a blank line
    // fits too and callers must test for that themselves.
    const qsizetype size = cells.size();
    for (qsizetype i = 0; i < std::min(size, kAmountWidth); ++i)
        if (!isAmountColumnCharacter(cells[i]))
            return std::nullopt;
    for (qsizetype i = kCodeColumn; i < std::min(size, kTextColumn - 1); ++i)
        if (!cells[i].isLetter() && cells[i] != QLatin1Char(' '))
            return std::nullopt;
    for (const qsizetype blank : {kAmountWidth, kTextColumn - 1})
        if (size > blank && cells[blank] != QLatin1Char(' '))
            return std::nullopt;
    return Line{cells.left(kAmountWidth).toString().simplified(),
                cells.mid(kCodeColumn, 2).trimmed().toString(),
                cells.mid(kTextColumn).toString().simplified()};
}

// An ingredient written outside the columns ("  1 pinch salt", its unit
// running into the text column): an amount, then a word. Its unit is read
// from the text, as for a line with no unit code.
std::optional<Line> looseLine(QStringView trimmed) {
    qsizetype end = 0;
    bool digit = false;
    while (end < trimmed.size() && isAmountColumnCharacter(trimmed[end])) {
        digit = digit || trimmed[end].isDigit() || isVulgarFraction(trimmed[end]);
        ++end;
    }
    const QStringView text = trimmed.mid(end).trimmed();
    // The amount must end in a blank, so "350F oven" is no ingredient. Testing end for 0 first
    // keeps the index before it valid.
    if (!digit || end == 0 || trimmed[end - 1] != QLatin1Char(' ') || text.isEmpty() ||
        !text.front().isLetter())
        return std::nullopt;
    return Line{trimmed.left(end).toString().simplified(), QString(), text.toString().simplified()};
}

// A field of the header ("Title: Pancakes"), by name and value.
bool headerField(QStringView trimmed, QStringView* name, QStringView* value) {
    // Only the first colon divides, so "Title: Cake: plain" keeps "Cake: plain" as its value. Both
    // views are set even when the name is no known field, so they count only when the result is
    // true.
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    *name = trimmed.left(colon).trimmed();
    *value = trimmed.mid(colon + 1).trimmed();
    for (const char* field : {"Title", "Categories", "Yield", "Servings"})
        if (name->compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "MMMMM-----FOR THE SAUCE-----" gives "FOR THE SAUCE"; dashes alone give nothing.
QString headingText(QStringView trimmed) {
    QStringView rest = trimmed;
    if (rest.startsWith(u"MMMMM"))
        rest = rest.mid(5);
    while (rest.startsWith(QLatin1Char('-')))
        rest = rest.mid(1);
    while (rest.endsWith(QLatin1Char('-')))
        rest.chop(1);
    return rest.toString().simplified();
}

// Paragraphs stay apart by one empty line, however many the file has.
QStringList withoutRepeatedBlanks(const QStringList& lines) {
    // Blank lines before the first text are dropped as well.
    QStringList kept;
    for (const QString& line : lines)
        if (!line.isEmpty() || (!kept.isEmpty() && !kept.last().isEmpty()))
            kept.append(line);
    return kept;
}

// Reads the text line by line, once, into the recipes it holds.
class MealMasterReader {
public:
    // Entry i of one list belongs to entry i of the other; endRecipe appends to both together.
    QList<RecipeFileSource::ListedRecipe> recipes;
    QList<QList<Line>> lines;

    void take(QStringView line) {
        const QStringView trimmed = line.trimmed();
        // Tested in every stage, because a new header also closes a recipe that lacks its end
        // line.
        if (isHeader(trimmed)) {
            endRecipe();
            m_stage = Stage::Ingredients;
            return;
        }
        if (m_stage == Stage::Outside)
            return;
        // In the directions only an end line or a header has a meaning; dashes and amounts there
        // are plain text. A blank line before the first ingredient is no gap, as m_gap takes the
        // value of m_begun.
        if (isEnd(trimmed))
            endRecipe();
        else if (m_stage == Stage::Directions)
            m_directions.append(trimmed.toString());
        else if (trimmed.isEmpty())
            m_gap = m_begun;
        else
            takeListLine(line, trimmed);
    }

    // At the end of the text: a recipe without its end line still counts.
    void endRecipe() {
        // Makes a second call harmless, such as the one at the end of a text whose last recipe was
        // already closed.
        if (m_stage == Stage::Outside)
            return;
        // The list is read down the left column, then down the right: rows "A B" and "C D" give A,
        // C, B, D.
        m_left += m_right;
        m_recipe.notes = RecipeText::notesText(m_headings, withoutRepeatedBlanks(m_directions));
        recipes.append(m_recipe);
        lines.append(m_left);
        m_recipe = {};
        m_left.clear();
        m_right.clear();
        m_headings.clear();
        m_directions.clear();
        m_begun = false;
        m_gap = false;
        m_stage = Stage::Outside;
    }

private:
    enum class Stage { Outside, Ingredients, Directions };

    void takeListLine(QStringView line, QStringView trimmed) {
        QStringView name;
        QStringView value;
        // Once an ingredient was read, a line such as "Servings: 4" is no longer a header field.
        if (!m_begun && headerField(trimmed, &name, &value)) {
            takeField(name, value);
            return;
        }
        // Must come before takeCells, which would take the leading dashes for a continuation of
        // the last ingredient.
        if (isHeading(trimmed)) {
            m_left += m_right; // a new section: its own left column comes next
            m_right.clear();
            if (const QString heading = headingText(trimmed); !heading.isEmpty())
                m_headings.append(heading);
            return;
        }
        const QStringView right = line.mid(kRightColumn);
        // Text past column 41 may be just the end of a long ingredient. Only when it fits the
        // layout by itself is the line cut in two; otherwise the whole line is one ingredient.
        const bool twoColumns = !right.trimmed().isEmpty() && columnLine(right);
        if (!takeCells(twoColumns ? line.left(kRightColumn) : line, m_left)) {
            // Right below the list, a line with an amount is one more
            // ingredient; after a blank line the directions begin.
            if (const std::optional<Line> loose =
                    m_begun && !m_gap ? looseLine(trimmed) : std::nullopt) {
                m_left.append(*loose);
                return;
            }
            // The line that ends the list is itself the first line of the directions, so it is
            // kept. Before the first ingredient such a line is passed over.
            if (m_begun) {
                m_stage = Stage::Directions;
                m_directions.append(trimmed.toString());
            }
            return;
        }
        if (twoColumns)
            takeCells(right, m_right);
    }

    // False when the cells fit no ingredient layout.
    bool takeCells(QStringView cells, QList<Line>& column) {
        const QStringView trimmed = cells.trimmed();
        // An empty left half counts as fitting, so that the right half of the line is still read.
        if (trimmed.isEmpty())
            return true;
        // A leading dash continues the ingredient above: "Butter," and "-softened" become "Butter,
        // softened". At the top of an empty right column it continues the last one on the left;
        // with nothing above, it is dropped.
        if (trimmed.startsWith(QLatin1Char('-'))) {
            QList<Line>& previous = column.isEmpty() ? m_left : column;
            if (!previous.isEmpty()) {
                QString& text = previous.last().text;
                text = (text + QLatin1Char(' ') + trimmed.mid(1).toString()).simplified();
            }
            return true;
        }
        std::optional<Line> read = columnLine(cells);
        if (!read)
            return false;
        column.append(*read);
        m_begun = true;
        // An ingredient in the columns after a blank line takes the list up again, and loose lines
        // may follow it once more.
        m_gap = false;
        return true;
    }

    void takeField(QStringView name, QStringView value) {
        if (name.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0) {
            m_recipe.name = value.toString().simplified();
        } else if (name.compare(QLatin1String("Categories"), Qt::CaseInsensitive) == 0) {
            for (const QString& category : value.toString().split(QLatin1Char(',')))
                if (!category.trimmed().isEmpty())
                    m_recipe.categories.append(category.simplified());
        } else {
            // Yield and Servings both end here; when a header has both, the later one stands.
            m_recipe.servings = RecipeText::wholeNumber(value);
        }
    }

    Stage m_stage = Stage::Outside;
    RecipeFileSource::ListedRecipe m_recipe;
    QList<Line> m_left;
    QList<Line> m_right;
    QStringList m_headings;
    QStringList m_directions; // trimmed, blank lines kept
    bool m_begun = false;     // an ingredient was read
    bool m_gap = false;       // a blank line since the last ingredient
};

} // namespace

bool MealMasterSource::readsAsListLine(QStringView line) {
    const QStringView trimmed = line.trimmed();
    // columnLine gets the line untrimmed, since the columns count from its start.
    return isHeader(trimmed) || isEnd(trimmed) || isHeading(trimmed) ||
           trimmed.startsWith(QLatin1Char('-')) || (!trimmed.isEmpty() && columnLine(line));
}

bool MealMasterSource::endsDirections(QStringView line) {
    const QStringView trimmed = line.trimmed();
    // The same two tests that end the directions in MealMasterReader::take; the two must stay in
    // step.
    return isHeader(trimmed) || isEnd(trimmed);
}

bool MealMasterSource::open(const QString& path, QString* error) {
    QString text;
    // When the file cannot be read, openText is not reached and the recipes listed before remain.
    return RecipeText::readFile(path, &text, error) && openText(text, error);
}

bool MealMasterSource::openText(const QString& text, QString* error) {
    MealMasterReader reader;
    RecipeText::forEachLine(text, [&reader](QStringView line) { reader.take(line); });
    reader.endRecipe();
    // Replaced before the check for an empty result, so a text without recipes also clears the
    // earlier lines.
    m_lines = reader.lines;
    listRecipes(reader.recipes, QCoreApplication::translate("MealMasterSource", "(no category)"));
    if (!m_lines.isEmpty())
        return true;
    if (error)
        *error = noRecipeMessage();
    return false;
}

QStringList MealMasterSource::ingredientLines(const SourceRecipe& recipe, QString* error) const {
    QStringList shown;
    if (!holds(recipe, error))
        return shown;
    for (const Line& line : m_lines[recipe.index]) {
        QStringList parts{line.amount, line.unitCode, line.text};
        // Empty cells would leave double blanks: "2", "" and "Eggs" are shown as "2 Eggs".
        parts.removeAll(QString());
        shown.append(parts.join(QLatin1Char(' ')));
    }
    return shown;
}

QList<IngredientSplit> MealMasterSource::splitLines(const SourceRecipe& recipe,
                                                    const MeasureLookup& measures,
                                                    const PantryLookup& pantry) const {
    QList<IngredientSplit> split;
    if (!holds(recipe, nullptr))
        return split;
    // One split for each stored line, in the order ingredientLines shows them.
    for (const Line& line : m_lines[recipe.index])
        split.append(
            splitMealMasterIngredient(line.amount, line.unitCode, line.text, measures, pantry));
    return split;
}
