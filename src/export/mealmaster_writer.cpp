#include "export/mealmaster_writer.h"

#include "import/ingredient_split.h"
#include "import/mealmaster_source.h"
#include "import/recipe_text.h"

namespace {

constexpr int kAmountWidth = 7;
const QString kHeader = QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05");
const QString kEnd = QStringLiteral("MMMMM");
// Put before a line of the notes that the reader would take for a part of
// the list or for the recipe's end, so that the notes stay notes.
const QString kQuote = QStringLiteral("> ");

// The text cut at blanks into pieces of at most width characters; a word
// longer than that is cut where the width ends.
QStringList wrapped(const QString& text, int width) {
    QStringList pieces;
    QString rest = text.simplified();
    while (rest.size() > width) {
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
        if (cut <= 0)
            cut = width;
        pieces << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    if (!rest.isEmpty() || pieces.isEmpty())
        pieces << rest;
    return pieces;
}

QString ingredientLines(const IngredientRow& row) {
    const QString amount = row.amount.simplified();
    const QString measure = row.meas.simplified();
    const QString item = row.ingredient.simplified();
    const QString code = measure.isEmpty() ? QStringLiteral("x") : mealMasterCodeOf(measure);
    const QString spelled = measure.isEmpty() ? item : measure + QLatin1Char(' ') + item;
    // An amount too long for its columns goes to the text with the measure,
    // the columns left blank, as readers take a line written freely there.
    const bool fits = amount.size() <= kAmountWidth;
    const QString text = !fits ? amount + QLatin1Char(' ') + spelled : code.isEmpty() ? spelled : item;
    const QStringList pieces = wrapped(text, MealMasterWriter::kTextWidth);
    QString lines = (fits ? amount : QString()).rightJustified(kAmountWidth) + QLatin1Char(' ') +
                    (fits ? code : QString()).leftJustified(2) + QLatin1Char(' ') + pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        lines += QLatin1Char('\n') + QString(kAmountWidth + 3, QLatin1Char(' ')) +
                 QLatin1Char('-') + pieces[i];
    return lines + QLatin1Char('\n');
}

QString directions(const QString& memo) {
    QStringList lines = RecipeText::splitLines(memo);
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const bool taken = i == 0 ? MealMasterSource::readsAsListLine(line)
                                  : MealMasterSource::endsDirections(line);
        text += (taken ? kQuote + line.trimmed() : line) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

namespace MealMasterWriter {

QString recipeText(const RecipeRecord& recipe) {
    QString text = kHeader + QStringLiteral("\n\n");
    text += QStringLiteral("      Title: ") + recipe.name.simplified() + QLatin1Char('\n');
    text += QStringLiteral(" Categories: \n");
    text += QStringLiteral("   Servings: ") + recipe.servings.simplified() + QStringLiteral("\n\n");
    for (const IngredientRow& row : recipe.rows)
        if (row.filled())
            text += ingredientLines(row);
    const QString notes = directions(recipe.memo);
    if (!notes.isEmpty())
        text += QLatin1Char('\n') + notes;
    return text + QLatin1Char('\n') + kEnd + QLatin1Char('\n');
}

QString text(const QList<RecipeRecord>& recipes) {
    QString all;
    for (const RecipeRecord& recipe : recipes) {
        if (!all.isEmpty())
            all += QLatin1Char('\n');
        all += recipeText(recipe);
    }
    return all;
}

} // namespace MealMasterWriter
