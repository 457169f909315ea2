/*
 * Builds one JSON-LD document from the recipes and returns it either as plain JSON or inside a web
 * page that also shows the recipes as HTML. Ingredient lines, note lines and the yield text come
 * from the same helpers in both, so the data and the visible page say the same. The helpers return
 * plain text; the page code escapes it for HTML, while the JSON classes do their own quoting.
 */
#include "export/schema_recipe_writer.h"

#include "import/recipe_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kContext = QStringLiteral("https://schema.org");

// Blank lines of the notes are dropped here, so they make neither an empty step in the data nor an
// empty paragraph on the page.
QStringList noteLines(const QString& memo) {
    QStringList lines;
    for (const QString& line : RecipeText::splitLines(memo))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

QStringList ingredientTexts(const RecipeRecord& recipe) {
    QStringList texts;
    for (const IngredientRow& row : recipe.rows)
        if (row.filled())
            texts << SchemaRecipeWriter::lineText(row);
    return texts;
}

QString yieldText(const QString& servings) {
    // Only the exact text "1" takes the singular: "1" gives "1 serving", "4" gives "4 servings"
    // and "1 1/2" gives "1 1/2 servings".
    const QString count = servings.simplified();
    return count + (count == QLatin1String("1") ? QStringLiteral(" serving")
                                                 : QStringLiteral(" servings"));
}

QJsonObject recipeObject(const RecipeRecord& recipe) {
    QJsonArray steps;
    for (const QString& line : noteLines(recipe.memo))
        steps.append(QJsonObject{{QStringLiteral("@type"), QStringLiteral("HowToStep")},
                                 {QStringLiteral("text"), line}});
    QJsonObject object{{QStringLiteral("@type"), QStringLiteral("Recipe")},
                       {QStringLiteral("name"), recipe.name.simplified()},
                       {QStringLiteral("recipeYield"), yieldText(recipe.servings)},
                       {QStringLiteral("recipeIngredient"),
                        QJsonArray::fromStringList(ingredientTexts(recipe))}};
    // Without notes the key is left out altogether rather than written as an empty list.
    if (!steps.isEmpty())
        object.insert(QStringLiteral("recipeInstructions"), steps);
    return object;
}

QJsonObject document(const QList<RecipeRecord>& recipes) {
    // A single recipe carries "@context" itself. Any other number goes under "@graph" with one
    // shared "@context", so an empty list still gives a valid document with an empty graph.
    if (recipes.size() == 1) {
        QJsonObject object = recipeObject(recipes.first());
        object.insert(QStringLiteral("@context"), kContext);
        return object;
    }
    QJsonArray graph;
    for (const RecipeRecord& recipe : recipes)
        graph.append(recipeObject(recipe));
    return QJsonObject{{QStringLiteral("@context"), kContext}, {QStringLiteral("@graph"), graph}};
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString recipeHtml(const RecipeRecord& recipe) {
    QString html = QStringLiteral("<article>\n<h1>") + escaped(recipe.name.simplified()) +
                   QStringLiteral("</h1>\n<p>") + escaped(yieldText(recipe.servings)) +
                   QStringLiteral("</p>\n<ul>\n");
    for (const QString& line : ingredientTexts(recipe))
        html += QStringLiteral("<li>") + escaped(line) + QStringLiteral("</li>\n");
    html += QStringLiteral("</ul>\n");
    for (const QString& line : noteLines(recipe.memo))
        html += QStringLiteral("<p>") + escaped(line) + QStringLiteral("</p>\n");
    return html + QStringLiteral("</article>\n");
}

} // namespace

namespace SchemaRecipeWriter {

QString lineText(const IngredientRow& row) {
    QStringList parts{row.amount.simplified(), row.meas.simplified(), row.ingredient.simplified()};
    // Empty parts go before the join so that no double or leading blank remains: amount "2", no
    // measure and "Eggs" give "2 Eggs".
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

QByteArray json(const QList<RecipeRecord>& recipes) {
    return QJsonDocument(document(recipes)).toJson(QJsonDocument::Indented);
}

QByteArray page(const QList<RecipeRecord>& recipes) {
    // "</" cannot stand inside a script block; "<\/" is the same JSON text.
    QByteArray data = QJsonDocument(document(recipes)).toJson(QJsonDocument::Indented);
    data.replace("</", "<\\/");
    const QString title = recipes.size() == 1 ? recipes.first().name.simplified()
                                              : QStringLiteral("Recipes");
    QString body;
    for (const RecipeRecord& recipe : recipes)
        body += recipeHtml(recipe);
    // The title and body are HTML-escaped but the data is not: browsers do not decode entities
    // inside a script block, so an escaped quote would break the JSON.
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
               .toUtf8() +
           escaped(title).toUtf8() +
           QByteArrayLiteral("</title>\n<script type=\"application/ld+json\">\n") + data +
           QByteArrayLiteral("</script>\n</head>\n<body>\n") + body.toUtf8() +
           QByteArrayLiteral("</body>\n</html>\n");
}

} // namespace SchemaRecipeWriter
