#pragma once

#include "import/paradox_table.h"
#include "import/recipe_source.h"

#include <QHash>
#include <QList>
#include <QString>

// The older program's cookbooks and recipes, from "cookbook.db" and
// "recipe.db" of its data folder (a recipe's index is its row in the recipe
// table). Read only; once open, kept for the run.
class LegacyRecipes : public RecipeSource {
public:
    static QString cookbookFile() { return QStringLiteral("cookbook.db"); }
    static QString recipeFile() { return QStringLiteral("recipe.db"); }

    // The recipe table first, then the cookbooks; false with a reason when
    // either cannot be read or lacks a field the import needs.
    bool Open(const QString& folder, const QString& password, QString* error);
    bool isOpen() const { return m_open; }

    QList<SourceCollection> collections() const override { return m_cookbooks; }
    // The recipes whose BOOK_ID names the cookbook, in table order.
    QList<SourceRecipe> recipesOf(const QString& bookId) const override;
    QStringList ingredientLines(const SourceRecipe& recipe,
                                QString* error = nullptr) const override;
    // The stored ingredient text whole; empty when the memo cannot be read,
    // and then the reason in error (left empty for a memo that was read).
    QString ingredientText(const SourceRecipe& recipe, QString* error = nullptr) const;

private:
    ParadoxTable m_recipeTable;
    QList<SourceCollection> m_cookbooks;
    QHash<QString, QList<int>> m_rowsOfBook;
    int m_nameField = -1;
    int m_servField = -1;
    int m_textField = -1;
    bool m_open = false;
};
