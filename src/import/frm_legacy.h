#pragma once

#include "import/legacy_recipes.h"

#include <QWidget>

class QAction;
class QListWidget;
class QSplitter;
class QStatusBar;
class QTableWidget;
class TMDB;

// Import ingredients from the older recipe program: its cookbooks, the
// recipes of the chosen cookbook and the ingredient lines of the chosen
// recipe, ticked ones handed to the recipe editor as a new recipe. The
// tables, once open, stay open for the run; Close only hides the window.
class Tfrm_legacy : public QWidget {
    Q_OBJECT
public:
    Tfrm_legacy(TMDB& mdb, QWidget* parent = nullptr);

    // The main window's command: opens the tables (from the stored folder,
    // else from one the user picks) and shows the window.
    void Open_Legacy_Import();
    void Menu_ImportClick();
    void DS_RecipeDataChange();

    QTableWidget* DBGrid2; // cookbooks
    QTableWidget* DBGrid1; // recipes of the current cookbook
    QListWidget* CheckListBox;
    QSplitter* Splitter1;
    QSplitter* Splitter2;
    QAction* Menu_Import;
    QAction* Menu_Close;
    QStatusBar* StatusBar;

private:
    bool openTables(const QString& folder);
    void fillCookbooks();
    void fillRecipes();
    const SourceRecipe* currentRecipe() const;

    TMDB& m_mdb;
    Legacy_Recipes m_legacy;
    QList<SourceRecipe> m_recipes; // of the current cookbook, as DBGrid1 shows them
};
