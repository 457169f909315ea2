/*
 * Judges what a recipe reader gave back and aborts through FuzzSupport::require at the first
 * broken rule. A refused file is done after two checks; for a file that was read, the recipes are
 * walked in order, each with its ingredient lines and their split, and the collections come last.
 * The split works against two small look-up tables, built on first use and shared by later calls.
 */
#include "recipe_file_checks.h"

#include "fuzz_support.h"
#include "import/recipe_file.h"

#include <QSet>

namespace {

// A few stored measurements and pantry items, so that the split's look-ups
// find something to match and its counted-item rule is reached.
const MeasureLookup& measures() {
    static const MeasureLookup lookup = measureLookupOf(
        {QStringLiteral("cup"), QStringLiteral("tablespoon"), QStringLiteral("teaspoon"),
         QStringLiteral("gram"), QStringLiteral("ounce"), QStringLiteral("pound"),
         QStringLiteral("each"), QStringLiteral("pinch"), QStringLiteral("can")});
    return lookup;
}

const PantryLookup& pantry() {
    static const PantryLookup lookup = pantryLookupOf(QList<PantryItemName>{
        {QStringLiteral("Flour"), QStringLiteral("cup")},
        {QStringLiteral("Egg"), QStringLiteral("each")},
        {QStringLiteral("Tomatoes"), QStringLiteral("can")},
        {QStringLiteral("Salt"), QStringLiteral("teaspoon")}});
    return lookup;
}

// Expects a recipe taken from this same source, as its lines are asked for again here.
void checkLines(const char* reader, const RecipeFileSource& source, const SourceRecipe& recipe) {
    using FuzzSupport::require;
    QString error;
    const QStringList lines = source.ingredientLines(recipe, &error);
    // The error is tested rather than the list, so a recipe with no ingredient lines still passes.
    require(error.isEmpty(), reader,
            QStringLiteral("recipe %1 of the file is refused: %2").arg(recipe.index).arg(error));
    for (const QString& line : lines)
        require(!line.isEmpty() && line == line.trimmed(), reader,
                QStringLiteral("an ingredient line is empty or untrimmed: \"%1\"").arg(line));
    const QList<IngredientSplit> split = source.splitLines(recipe, measures(), pantry());
    // Only the counts are compared: a line may not vanish in the split or turn into two.
    require(split.size() == lines.size(), reader,
            QStringLiteral("%1 lines split into %2").arg(lines.size()).arg(split.size()));
    for (const IngredientSplit& line : split)
        require(line.amount.size() <= 12, reader,
                QStringLiteral("an amount longer than 12 characters: \"%1\"").arg(line.amount));
}

} // namespace

namespace RecipeFileChecks {

void check(const char* reader, const RecipeFileSource& source, bool opened, const QString& error) {
    using FuzzSupport::require;
    const QList<SourceRecipe> recipes = source.recipes();
    if (!opened) {
        require(!error.isEmpty(), reader, QStringLiteral("refused without a reason"));
        require(recipes.isEmpty(), reader, QStringLiteral("refused, yet lists recipes"));
        return;
    }
    require(!recipes.isEmpty(), reader, QStringLiteral("read, yet lists no recipe"));
    for (int place = 0; place < recipes.size(); ++place) {
        // The index must equal the position in the list. This also makes indexes unique, which the
        // count of collected recipes below depends on.
        require(recipes[place].index == place, reader,
                QStringLiteral("recipe %1 carries index %2").arg(place).arg(recipes[place].index));
        require(!recipes[place].name.isEmpty(), reader, QStringLiteral("a recipe without a name"));
        checkLines(reader, source, recipes[place]);
    }
    // A set, because a recipe may be in several collections: with three recipes, collections
    // holding 0, 1 and 1, 2 give three entries, not four.
    QSet<int> listed;
    for (const SourceCollection& collection : source.collections()) {
        const QList<SourceRecipe> members = source.recipesOf(collection.id);
        require(!members.isEmpty(), reader,
                QStringLiteral("collection \"%1\" is empty").arg(collection.title));
        for (const SourceRecipe& member : members)
            listed.insert(member.index);
    }
    // Equal sizes mean that no recipe was left out of the collections; with recipe 2 in none of
    // them, this would be 2 against 3.
    require(listed.size() == recipes.size(), reader,
            QStringLiteral("%1 of %2 recipes are in a collection")
                .arg(listed.size())
                .arg(recipes.size()));
}

} // namespace RecipeFileChecks
