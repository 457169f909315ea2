/*
 * Adds two export commands to a menu, each writing one recipe to a file. Both run the same steps
 * when triggered: fetch the recipe's name, let the user choose a path, load the recipe from the
 * database, write it. They differ only in the FileKind passed along, which settles the format, the
 * proposed extension and the chooser's filter.
 */
#include "ui/recipe_export_commands.h"

#include "data/tmdb.h"
#include "export/recipe_export.h"
#include "recipes/shopping_list.h"
#include "ui/dialogs.h"
#include "ui/frm_excel.h"
#include "ui/menu_actions.h"
#include "ui/wait_cursor.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

struct FileKind {
    RecipeExport::Format format;
    QString extension; // proposed when the name has none of the filter's
    // Includes the extension above as well, so a name that already ends in it does not get it
    // twice.
    QStringList accepted;
    QString filter;
};

FileKind mealMasterKind() {
    return {
        RecipeExport::Format::MealMaster,
        QStringLiteral(".mmf"),
        {QStringLiteral(".mmf"), QStringLiteral(".mm"), QStringLiteral(".txt")},
        QCoreApplication::translate("RecipeExportCommands", "MealMaster file (*.mmf *.mm *.txt)")};
}

FileKind jsonLdKind() {
    return {RecipeExport::Format::JsonLd,
            QStringLiteral(".html"),
            {QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".json")},
            QCoreApplication::translate("RecipeExportCommands",
                                        "Web page (*.html *.htm);;JSON-LD file (*.json)")};
}

// The comparison ignores case: for MealMaster, "Soup.TXT" stays as it is, while "Soup" becomes
// "Soup.mmf".
QString proposedName(const FileKind& kind, const QString& name) {
    for (const QString& extension : kind.accepted)
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return name;
    return name + kind.extension;
}

void exportRecipe(QWidget* from, TMDB& mdb, const QString& name, const FileKind& kind) {
    if (name.isEmpty())
        return;
    Tfrm_excel chooser(mdb.Cust_Settings, from);
    const QString path = chooser.chooseFile(
        name, [&kind](const QString& title) { return proposedName(kind, title); }, kind.filter);
    // With no path the command ends silently, before the database is read.
    if (path.isEmpty())
        return;
    WaitCursor wait;
    const RecipeExport::Loaded loaded = RecipeExport::load(mdb, {name});
    if (!loaded.readFailure.isEmpty()) {
        Dialogs::error(from, loaded.readFailure);
        return;
    }
    // A read that succeeds but yields no recipe gets a message of its own, apart from a failed
    // read.
    if (loaded.recipes.isEmpty()) {
        Dialogs::error(from, ShoppingLists::goneText(ShoppingLists::Source::Recipe));
        return;
    }
    QString error;
    if (!RecipeExport::write(path, loaded.recipes, kind.format, &error))
        Dialogs::error(from, QCoreApplication::translate("RecipeExportCommands", "Export Failed"));
}

} // namespace

// Both actions keep a copy of selectedName and call it at each trigger, so they export what is
// selected then. The database is captured by reference and must outlive the actions.
void addRecipeExportItems(QMenu* exportMenu, QWidget* from, TMDB& mdb,
                          std::function<QString()> selectedName) {
    exportMenu->addSeparator();
    addMenuAction(
        exportMenu, QStringLiteral("menuExportMealMaster"),
        QCoreApplication::translate("RecipeExportCommands", "MealMaster File..."), from,
        [from, &mdb, selectedName] { exportRecipe(from, mdb, selectedName(), mealMasterKind()); });
    addMenuAction(
        exportMenu, QStringLiteral("menuExportJsonLd"),
        QCoreApplication::translate("RecipeExportCommands", "Schema.org JSON-LD..."), from,
        [from, &mdb, selectedName] { exportRecipe(from, mdb, selectedName(), jsonLdKind()); });
}
