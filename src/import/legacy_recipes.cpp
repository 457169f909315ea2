/*
 * Loads the older program's cookbooks and recipe table and serves the recipes of one book at a
 * time. Open must succeed first: it finds the field places, lists the books and groups the recipe
 * rows by book. The other methods look rows up in that grouping and read names, servings and memos
 * from the table, which stays open as a member.
 */
#include "import/legacy_recipes.h"

#include "import/legacy_lines.h"
#include "import/paradox_file.h"

#include <QDir>

namespace {

// Fields are named without regard to letter case; so may the files be. A
// missing file keeps its own name, so opening it names it.
QString fileIn(const QString& folder, const QString& name) {
    const QString found = Paradox_File::Find_In(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

// Stops at the first missing field and names it in the error; the places found before it are
// already written through their pointers.
bool findFields(const Paradox_Table& table, const QString& file,
                std::initializer_list<std::pair<QString, int*>> wanted, QString* error) {
    for (const auto& [name, index] : wanted) {
        *index = table.Field_Index(name);
        if (*index < 0) {
            if (error)
                *error = QStringLiteral("%1 has no field %2").arg(file, name);
            return false;
        }
    }
    return true;
}

} // namespace

bool Legacy_Recipes::Open(const QString& folder, const QString& password, QString* error) {
    // Cleared before anything can fail, so a failed second Open does not leave the first one's
    // books or open state behind.
    m_open = false;
    m_cookbooks.clear();
    m_rowsOfBook.clear();
    int recipeBook = -1;
    if (!m_recipeTable.Open(fileIn(folder, Recipe_File()), password, error) ||
        !findFields(m_recipeTable, Recipe_File(),
                    {{QStringLiteral("BOOK_ID"), &recipeBook},
                     {QStringLiteral("NAME"), &m_nameField},
                     {QStringLiteral("SERV"), &m_servField},
                     {QStringLiteral("INDG_TEXT"), &m_textField}},
                    error))
        return false;
    if (!m_recipeTable.Is_Memo(m_textField)) {
        if (error)
            *error = QStringLiteral("%1: INDG_TEXT is no memo field").arg(Recipe_File());
        return false;
    }
    Paradox_Table cookbookTable;
    int bookId = -1;
    int title = -1;
    if (!cookbookTable.Open(fileIn(folder, Cookbook_File()), password, error) ||
        !findFields(cookbookTable, Cookbook_File(),
                    {{QStringLiteral("BOOK_ID"), &bookId}, {QStringLiteral("TITLE"), &title}},
                    error))
        return false;
    m_cookbooks.reserve(cookbookTable.Row_Count());
    for (int row = 0; row < cookbookTable.Row_Count(); ++row)
        m_cookbooks.append({cookbookTable.Text(row, bookId), cookbookTable.Text(row, title)});
    // The book ids are matched as text. Rows are appended in ascending order, which gives
    // recipesOf its table order.
    for (int row = 0; row < m_recipeTable.Row_Count(); ++row)
        m_rowsOfBook[m_recipeTable.Text(row, recipeBook)].append(row);
    m_open = true;
    return true;
}

QList<SourceRecipe> Legacy_Recipes::recipesOf(const QString& bookId) const {
    QList<SourceRecipe> recipes;
    // value() gives an empty list for an unknown book and adds no entry.
    const QList<int> rows = m_rowsOfBook.value(bookId);
    recipes.reserve(rows.size());
    for (const int row : rows)
        recipes.append(
            {row, m_recipeTable.Text(row, m_nameField), m_recipeTable.Text(row, m_servField)});
    return recipes;
}

QString Legacy_Recipes::ingredientText(const SourceRecipe& recipe, QString* error) const {
    QString why;
    // The reason goes to a local first, as the caller may pass no error pointer.
    const std::optional<QString> text = m_recipeTable.Memo(recipe.index, m_textField, &why);
    if (error)
        *error = text ? QString() : why;
    return text.value_or(QString());
}

QStringList Legacy_Recipes::ingredientLines(const SourceRecipe& recipe, QString* error) const {
    // An unreadable memo arrives as empty text and gives no lines, just as an empty memo does;
    // error tells them apart.
    return Legacy_Lines::Lines_Of(ingredientText(recipe, error));
}
