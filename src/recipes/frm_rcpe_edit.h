#pragma once

#include "import/recipe_importer.h"
#include "recipes/frm_rcpe_ingredients.h"
#include "ui/editor_window.h"

class RunContext;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class ElsewhereNotice;
class QTableWidget;
class TMDB;

enum class RecipeEditorMode { New, Edit, Clone, Import };

// The recipe editor: name, servings, notes and the ingredient grid with its
// entry panel. One recipe at a time; shown and hidden, never freed.
class Tfrm_rcpe_edit : public EditorWindow, public RecipeImporter {
    Q_OBJECT
public:
    Tfrm_rcpe_edit(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    // False when the user kept the current (altered) recipe, or the recipe
    // to edit or clone no longer exists.
    bool Open_Recipe_Editor(RecipeEditorMode mode, const QString& name = QString());
    Q_INVOKABLE void Refill_Ingredient_List();
    // Import mode, filled with the recipe, the panel loaded from row 1.
    bool importRecipe(const QString& name, const QString& servings,
                      const QList<IngredientRow>& rows, const QString& notes) override;

    void Menu_Recipe_SaveClick();
    void menuRecipeNewClick();
    // Asks for new servings and scales every amount to them; the recipe is
    // then altered, for the user to save (under a new name if they like).
    void scaleRecipe();
    void btnAddClick();
    void btnReplaceClick();
    void btnClearClick();
    void menuIngredientRemoveClick();
    void menuIngredientMoveUpClick();
    void menuIngredientMoveDownClick();
    // A click on a grid row, or a move to it with the keyboard (rows from 0).
    void loadPanel(int row);
    // Drops: a pantry list entry onto the ingredient box, a measurement onto the measure box.
    void cbIndgDragDrop(const QString& entry);
    void cbMeasDragDrop(const QString& measure);
    // The legacy import writes rows directly (rows from 0).
    void setRow(int row, const IngredientRow& values);
    IngredientRow row(int row) const { return m_grid->row(row); }
    int rowInPanel() const { return m_grid->panelRow(); }

    QLineEdit* Edit_Name;
    QLineEdit* Edit_Serv;
    QTableWidget* SGrid;
    QGroupBox* groupBoxPanel;
    QLineEdit* Edit_Amnt;
    QComboBox* CB_Meas;
    QComboBox* CB_Indg;
    QLineEdit* Edit_Pantry_ID;
    QPushButton* btnAdd;
    QPushButton* btnReplace;
    QPushButton* btnClear;
    QPlainTextEdit* Memo;
    QMenu* Popup_Menu;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    RunContext& m_context;
    void clearEditor();
    void loadRecipe(const RecipeRecord& recipe);
    void focusField(int field);
    // Saves the recipe (as a new one, or over the stored one at the version
    // it was opened at); on a conflict asks what to do.
    bool storeRecipe(const RecipeRecord& recipe, bool asNew);
    void resolveConflict(RowVersions::Conflict conflict, const QString& message,
                         const RecipeRecord& mine);
    // Shows the recipe as stored now; askFirst: unsaved edits are dropped
    // only when the user agrees.
    void reloadStored(bool askFirst);
    // Tells which imported rows still need a measure.
    void showRowsWithoutMeasure();

    TMDB& m_mdb;
    IngredientGrid* m_grid;
    qint64 m_recipeId = 0;
    qint64 m_version = 0; // the stored recipe's version when it was read or saved
    ElsewhereNotice* m_notice = nullptr;
    bool m_new = true;
    bool m_import = false;
    QString m_nameAtOpening;
    // RCPE_NAME as stored, blanks included: the list's entry for this recipe.
    QString m_storedName;
};
