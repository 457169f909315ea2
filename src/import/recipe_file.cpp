/*
 * Chooses a reader for a recipe file and groups the recipes it finds into collections.
 * openRecipeFile loads the text, formatOf picks the format and readText lets the matching source
 * parse it. listRecipes then builds the lists behind recipesOf and holds, which work by position:
 * a recipe's index is its place in m_recipes, a collection's id its place in m_members. Another
 * call of listRecipes renumbers both.
 */
#include "import/recipe_file.h"

#include "data/folded_keys.h"
#include "import/mealmaster_source.h"
#include "import/recipe_text.h"
#include "import/schema_recipe_source.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

QList<SourceRecipe> RecipeFileSource::recipesOf(const QString& collectionId) const {
    QList<SourceRecipe> listed;
    bool isNumber = false;
    const int id = collectionId.toInt(&isNumber);
    // An id is a position written as decimal text; with three collections, "3" or "abc" gives an
    // empty list.
    if (!isNumber || id < 0 || id >= m_members.size())
        return listed;
    for (const int index : m_members[id])
        listed.append(m_recipes[index]);
    return listed;
}

void RecipeFileSource::listRecipes(const QList<ListedRecipe>& recipes,
                                   const QString& fallbackTitle) {
    struct Group {
        QString title;
        QList<int> members;
    };
    QList<Group> groups;
    QHash<QString, int> groupOfKey; // categories that differ only in case are one
    m_recipes.clear();
    for (int index = 0; index < recipes.size(); ++index) {
        const ListedRecipe& recipe = recipes[index];
        const QString name = recipe.name.isEmpty()
                                 ? QCoreApplication::translate("RecipeFile", "(no title)")
                                 : recipe.name;
        m_recipes.append(SourceRecipe{index, name, recipe.servings, recipe.notes});
        const QStringList titles =
            recipe.categories.isEmpty() ? QStringList{fallbackTitle} : recipe.categories;
        for (const QString& title : titles) {
            const QString key = foldKey(title);
            int group = groupOfKey.value(key, -1);
            if (group < 0) {
                // Groups are remembered by position, as appending may move them in memory. The
                // first spelling met becomes the title.
                group = int(groups.size());
                groupOfKey.insert(key, group);
                groups.append(Group{title, {}});
            }
            QList<int>& members = groups[group].members;
            // Indexes arrive in rising order, so a repeat can only be the last member: recipe 4
            // under "Soup" and "soup" adds 4 once.
            if (members.isEmpty() || members.last() != index) // a category written twice
                members.append(index);
        }
    }
    // Sorting makes the positions in groupOfKey stale, so it waits until all recipes are grouped,
    // and ids are given only afterwards.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return lessIgnoringCase(a.title, b.title);
    });
    m_collections.clear();
    m_members.clear();
    for (Group& group : groups) {
        // The size is taken before the append below, so it equals the place these members get: "0"
        // for the first group.
        m_collections.append(SourceCollection{QString::number(m_members.size()), group.title});
        m_members.append(std::move(group.members));
    }
}

// Tests the index alone, which refuses a default SourceRecipe with its -1. A source that keeps its
// own lists in the same order can index them after this check.
bool RecipeFileSource::holds(const SourceRecipe& recipe, QString* error) const {
    if (recipe.index >= 0 && recipe.index < m_recipes.size())
        return true;
    if (error)
        *error = QCoreApplication::translate("RecipeFile", "This recipe is not in the file.");
    return false;
}

namespace {

enum class RecipeFormat { MealMaster, Schema, Page, Unknown };

RecipeFormat formatOf(const QString& path, const QString& text) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mmf") || suffix == QLatin1String("mm") ||
        suffix == QLatin1String("txt"))
        return RecipeFormat::MealMaster;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return RecipeFormat::Page;
    if (suffix == QLatin1String("json"))
        return RecipeFormat::Schema;
    // Reached only when the extension decides nothing. This test comes before the one on the first
    // character, so text naming Meal-Master goes to that reader even if it starts with a bracket.
    if (text.contains(QLatin1String("Meal-Master"), Qt::CaseInsensitive))
        return RecipeFormat::MealMaster;
    const QStringView start = QStringView(text).trimmed();
    // A leading '<' may go to Schema too, because openText itself treats such text as a page.
    if (start.startsWith(QLatin1Char('{')) || start.startsWith(QLatin1Char('[')) ||
        start.startsWith(QLatin1Char('<')))
        return RecipeFormat::Schema;
    return RecipeFormat::Unknown;
}

std::unique_ptr<RecipeFileSource> readText(const QString& path, const QString& text,
                                           QString* reason) {
    const RecipeFormat format = formatOf(path, text);
    switch (format) {
    case RecipeFormat::MealMaster: {
        auto source = std::make_unique<MealMasterSource>();
        if (source->openText(text, reason))
            return source;
        break;
    }
    case RecipeFormat::Schema:
    case RecipeFormat::Page: {
        auto source = std::make_unique<SchemaRecipeSource>();
        const QString title = QFileInfo(path).completeBaseName();
        // openPage reads the text as HTML whatever its first character; openText would take a page
        // that opens with plain words for JSON.
        if (format == RecipeFormat::Page ? source->openPage(text, title, reason)
                                         : source->openText(text, title, reason))
            return source;
        break;
    }
    case RecipeFormat::Unknown:
        *reason = SchemaRecipeSource::noRecipeMessage();
        break;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<RecipeFileSource> openRecipeFile(const QString& path, QString* error) {
    QString text;
    QString reason;
    std::unique_ptr<RecipeFileSource> source;
    if (RecipeText::readFile(path, &text, &reason))
        source = readText(path, text, &reason);
    // Both a failed read and a failed parse leave their cause in reason. The two-argument arg
    // fills both places in one pass, so a "%2" inside a file name stays as it is.
    if (!source && error)
        *error = QCoreApplication::translate("RecipeFile", "Unable to read recipes from \"%1\": %2")
                     .arg(QFileInfo(path).fileName(), reason);
    return source;
}
