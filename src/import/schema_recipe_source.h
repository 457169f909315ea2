#pragma once

#include "import/recipe_file.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// Recipes in schema.org's Recipe form, as web pages carry them for search
// engines: a JSON-LD file, or a saved page whose <script
// type="application/ld+json"> blocks hold them, or, failing those, whose
// microdata (itemscope itemtype=".../Recipe") does. A recipe is an object
// whose "@type" is "Recipe" or a list holding it, found as the data itself,
// in a list at the top or in "@graph". Read are "name", "recipeYield" (the
// first whole number of a number, a text or a list of them),
// "recipeIngredient" (older pages: "ingredients"), "recipeCategory" (a text,
// commas separating several, or a list) and "recipeInstructions", which go
// to the notes; entities and markup in these texts are read as HTML.
class SchemaRecipeSource : public RecipeFileSource {
public:
    static QString noRecipeMessage() {
        return QCoreApplication::translate("SchemaRecipeSource", "This file holds no recipe.");
    }

    // False, with the reason, when the file cannot be read as text, its data
    // does not parse, or it holds no recipe.
    bool open(const QString& path, QString* error);
    // A text whose first non-blank character is "<" is a web page, any other
    // is JSON. Recipes without a category are listed under the title.
    bool openText(const QString& text, const QString& title, QString* error);
    // The text is a web page, whatever it starts with.
    bool openPage(const QString& text, const QString& title, QString* error);

    QStringList ingredientLines(const SourceRecipe& recipe,
                                QString* error = nullptr) const override;
    QList<IngredientSplit> splitLines(const SourceRecipe& recipe, const MeasureLookup& measures,
                                      const PantryLookup& pantry) const override;

private:
    bool read(const QString& text, bool page, const QString& title, QString* error);

    QList<QStringList> m_lines; // by recipe index
};
