#pragma once

#include "import/paradox_table.h"

#include <QHash>
#include <QList>
#include <QString>

struct Legacy_Cookbook {
    QString id;
    QString title;
};

struct Legacy_Recipe {
    int row = -1; // in the recipe table
    QString name;
    QString servings;
};

// The older program's cookbooks and recipes, from "cookbook.db" and
// "recipe.db" of its data folder. Read only; once open, kept for the run.
class Legacy_Recipes {
public:
    static QString Cookbook_File() { return QStringLiteral("cookbook.db"); }
    static QString Recipe_File() { return QStringLiteral("recipe.db"); }

    // The recipe table first, then the cookbooks; false with a reason when
    // either cannot be read or lacks a field the import needs.
    bool Open(const QString& folder, const QString& password, QString* error);
    bool Is_Open() const { return m_open; }

    const QList<Legacy_Cookbook>& Cookbooks() const { return m_cookbooks; }
    // The recipes whose BOOK_ID names the cookbook, in table order.
    QList<Legacy_Recipe> Recipes_Of(const QString& bookId) const;
    // The stored ingredient lines; empty when the memo cannot be read, and
    // then the reason in error (left empty for a memo that was read).
    QString Ingredient_Text(const Legacy_Recipe& recipe, QString* error = nullptr) const;

private:
    Paradox_Table m_recipeTable;
    QList<Legacy_Cookbook> m_cookbooks;
    QHash<QString, QList<int>> m_rowsOfBook;
    int m_nameField = -1;
    int m_servField = -1;
    int m_textField = -1;
    bool m_open = false;
};
