/*
 * Opens the two tables, checks that the needed fields exist, and copies the cookbooks into a list.
 * The recipe table stays open, with its rows grouped by book, so that listing a book needs no
 * search through the table. Ingredient memos are read one at a time, when a recipe's text is asked
 * for. The other calls rely on the field indexes and groups that a successful opening leaves
 * behind.
 */
#include "import/legacy_recipes.h"

#include "import/legacy_lines.h"
#include "import/paradox_file.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Fields are named without regard to letter case; so may the files be. A
// missing file keeps its own name, so opening it names it.
QString fileIn(const QString& folder, const QString& name) {
    const QString found = ParadoxFile::findIn(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

bool findFields(const ParadoxTable& table, const QString& file,
                std::initializer_list<std::pair<QString, int*>> wanted, QString* error) {
    // Indexes are written as they are found, so after a failure the fields before the missing one
    // are already set.
    for (const auto& [name, index] : wanted) {
        *index = table.fieldIndex(name);
        if (*index < 0) {
            if (error)
                *error = QCoreApplication::translate("LegacyRecipes", "%1 has no field %2")
                             .arg(file, name);
            return false;
        }
    }
    return true;
}

} // namespace

bool LegacyRecipes::open(const QString& folder, const QString& password, QString* error) {
    // Set back first and set to true only at the very end, so a failed second opening does not
    // pass for the earlier one.
    m_open = false;
    m_cookbooks.clear();
    m_rowsOfBook.clear();
    int recipeBook = -1;
    if (!m_recipeTable.open(fileIn(folder, recipeFile()), password, error) ||
        !findFields(m_recipeTable, recipeFile(),
                    {{QStringLiteral("BOOK_ID"), &recipeBook},
                     {QStringLiteral("NAME"), &m_nameField},
                     {QStringLiteral("SERV"), &m_servField},
                     {QStringLiteral("INDG_TEXT"), &m_textField}},
                    error))
        return false;
    // Settled once here, so ingredientText can ask for a memo without checking the field's type.
    if (!m_recipeTable.isMemo(m_textField)) {
        if (error)
            *error = QCoreApplication::translate("LegacyRecipes", "%1: INDG_TEXT is no memo field")
                         .arg(recipeFile());
        return false;
    }
    ParadoxTable cookbookTable;
    int bookId = -1;
    int title = -1;
    if (!cookbookTable.open(fileIn(folder, cookbookFile()), password, error) ||
        !findFields(cookbookTable, cookbookFile(),
                    {{QStringLiteral("BOOK_ID"), &bookId}, {QStringLiteral("TITLE"), &title}},
                    error))
        return false;
    m_cookbooks.reserve(cookbookTable.rowCount());
    for (int row = 0; row < cookbookTable.rowCount(); ++row)
        m_cookbooks.append({cookbookTable.text(row, bookId), cookbookTable.text(row, title)});
    // Rows are visited from first to last, which keeps each book's list in table order. The key is
    // the BOOK_ID as text, the same form the cookbook list holds.
    for (int row = 0; row < m_recipeTable.rowCount(); ++row)
        m_rowsOfBook[m_recipeTable.text(row, recipeBook)].append(row);
    m_open = true;
    return true;
}

QList<SourceRecipe> LegacyRecipes::recipesOf(const QString& bookId) const {
    QList<SourceRecipe> recipes;
    // An unknown book gives an empty list.
    const QList<int> rows = m_rowsOfBook.value(bookId);
    recipes.reserve(rows.size());
    for (const int row : rows)
        recipes.append(
            {row, m_recipeTable.text(row, m_nameField), m_recipeTable.text(row, m_servField)});
    return recipes;
}

QString LegacyRecipes::ingredientText(const SourceRecipe& recipe, QString* error) const {
    QString why;
    const std::optional<QString> text = m_recipeTable.Memo(recipe.index, m_textField, &why);
    if (error)
        *error = text ? QString() : why;
    return text.value_or(QString());
}

QStringList LegacyRecipes::ingredientLines(const SourceRecipe& recipe, QString* error) const {
    // An unreadable memo gives no lines, just as an empty one does; only error tells them apart.
    return LegacyLines::linesOf(ingredientText(recipe, error));
}
