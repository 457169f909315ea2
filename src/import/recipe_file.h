#pragma once

#include "import/ingredient_split.h"
#include "import/recipe_source.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A recipe file of another program (MealMaster text, schema.org data of a
// web page), read whole when opened. Its collections are the recipes'
// categories, sorted by title without regard to case; a recipe with several
// is listed under each, and one without any under the reader's fallback title.
class RecipeFileSource : public RecipeSource {
public:
    // A recipe as a reader finds it, before it is listed.
    struct ListedRecipe {
        QString name;
        QString servings;
        QStringList categories;
        QString notes;
    };

    QList<SourceCollection> collections() const override { return m_collections; }
    QList<SourceRecipe> recipesOf(const QString& collectionId) const override;
    // Every recipe of the file, in its order.
    QList<SourceRecipe> recipes() const { return m_recipes; }

    // The recipe's lines split for the recipe editor: one for each line of
    // ingredientLines, in its order, so the lines a user ticks can be picked.
    virtual QList<IngredientSplit> splitLines(const SourceRecipe& recipe,
                                              const MeasureLookup& measures,
                                              const PantryLookup& pantry) const = 0;

protected:
    // Replaces the listed recipes; a recipe's index is its place in the list.
    // One without a name is listed as "(no title)", so that it can be picked.
    void listRecipes(const QList<ListedRecipe>& recipes, const QString& fallbackTitle);
    // Whether the recipe is one of this file's; if not, the reason in error.
    bool holds(const SourceRecipe& recipe, QString* error) const;

private:
    QList<SourceRecipe> m_recipes;
    QList<SourceCollection> m_collections;
    QList<QList<int>> m_members; // recipe indexes of each collection, by its id
};

// The recipes of the file, read by the reader its extension names (.mmf,
// .mm, .txt: MealMaster; .json, .html, .htm: schema.org), or by its content
// for any other extension; null when it cannot be read, and then in error
// the file's name and the reason.
std::unique_ptr<RecipeFileSource> openRecipeFile(const QString& path, QString* error);
