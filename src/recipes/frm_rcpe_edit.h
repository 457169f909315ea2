#pragma once

#include "import/recipe_importer.h"
#include "recipes/frm_rcpe_ingredients.h"
#include "ui/editor_window.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TMDB;

enum class Recipe_Editor_Mode { New, Edit, Clone, Import };

// The recipe editor: name, servings, notes and the ingredient grid with its
// entry panel. One recipe at a time; shown and hidden, never freed.
class Tfrm_rcpe_edit : public Editor_Window, public RecipeImporter {
    Q_OBJECT
public:
    Tfrm_rcpe_edit(TMDB& mdb, QWidget* parent = nullptr);

    // False when the user kept the current (altered) recipe, or the recipe
    // to edit or clone no longer exists.
    bool Open_Recipe_Editor(Recipe_Editor_Mode mode, const QString& name = QString());
    Q_INVOKABLE void Refill_Ingredient_List();
    // Import mode, filled with the recipe, the panel loaded from row 1.
    bool importRecipe(const QString& name, const QString& servings,
                      const QList<Ingredient_Row>& rows, const QString& notes) override;

    void Menu_Recipe_SaveClick();
    void Menu_Recipe_NewClick();
    // Asks for new servings and scales every amount to them; the recipe is
    // then altered, for the user to save (under a new name if they like).
    void scaleRecipe();
    void btn_AddClick();
    void btn_ReplaceClick();
    void btn_ClearClick();
    void Menu_Ingredient_RemoveClick();
    void Menu_Ingredient_MoveUpClick();
    void Menu_Ingredient_MoveDownClick();
    // A click on a grid row, or a move to it with the keyboard (rows from 0).
    void Load_Panel(int row);
    // Drops: a pantry list entry onto the ingredient box, a measurement onto the measure box.
    void CB_IndgDragDrop(const QString& entry);
    void CB_MeasDragDrop(const QString& measure);
    // The legacy import writes rows directly (rows from 0).
    void Set_Row(int row, const Ingredient_Row& values);
    Ingredient_Row Row(int row) const { return m_grid->row(row); }
    int Panel_Row() const { return m_grid->panelRow(); }

    QLineEdit* Edit_Name;
    QLineEdit* Edit_Serv;
    QTableWidget* SGrid;
    QGroupBox* GroupBox_Panel;
    QLineEdit* Edit_Amnt;
    QComboBox* CB_Meas;
    QComboBox* CB_Indg;
    QLineEdit* Edit_Pantry_ID;
    QPushButton* btn_Add;
    QPushButton* btn_Replace;
    QPushButton* btn_Clear;
    QPlainTextEdit* Memo;
    QMenu* Popup_Menu;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearEditor();
    void loadRecipe(const Recipe_Record& recipe);
    void focusField(int field);
    // Tells which imported rows still need a measure.
    void showRowsWithoutMeasure();

    TMDB& m_mdb;
    IngredientGrid* m_grid;
    qint64 m_recipeId = 0;
    bool m_new = true;
    bool m_import = false;
    QString m_nameAtOpening;
    // RCPE_NAME as stored, blanks included: the list's entry for this recipe.
    QString m_storedName;
};
