#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A group of recipes in a file: a cookbook, a category.
struct SourceCollection {
    QString id;
    QString title;
};

// One recipe of a source, as the import window lists it.
struct SourceRecipe {
    int index = -1; // the source's own place of the recipe
    QString name;
    QString servings;
    // What the file says besides the ingredients: the headings of its
    // ingredient sections, then its directions, one text line each.
    QString notes;
};

// Recipes held in the files of another program. The import window shows a
// source's collections, the recipes of one, and a recipe's ingredient lines,
// and hands the ticked lines to a RecipeImporter; another format is one new
// source.
class RecipeSource {
public:
    virtual ~RecipeSource() = default;
    virtual QList<SourceCollection> collections() const = 0;
    // The recipes of the collection of that id, in the file's order.
    virtual QList<SourceRecipe> recipesOf(const QString& collectionId) const = 0;
    // The recipe's ingredient lines as the file writes them, trimmed, without
    // empty ones; none, with the reason in error, when they cannot be read.
    virtual QStringList ingredientLines(const SourceRecipe& recipe,
                                        QString* error = nullptr) const = 0;
};
