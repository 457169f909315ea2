#pragma once

#include "recipes/ingredient_list.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class TMDB;

// The recipe editor's ingredient grid and its entry panel: the 99 rows, the
// Add/Replace/Clear panel, Remove and the moves, drops from the pantry and
// measurement lists, the pop-up menu. Says edited() for every change the
// user makes; the editor owns the rest of the recipe.
class IngredientGrid : public QWidget {
    Q_OBJECT
public:
    IngredientGrid(TMDB& mdb, QWidget* parent);

    // Empties the rows and the panel and fills the measure box afresh.
    void clear(const QStringList& measurements);
    void load(const QList<IngredientRow>& rows);
    void refillIngredientNames();
    QList<IngredientRow> savedRows() const { return m_rows.savedRows(); }
    IngredientRow row(int row) const { return m_rows.At(row); }
    int panelRow() const { return m_panelRow; }

    void setRow(int row, const IngredientRow& values);
    void loadPanel(int row);
    void add();
    void replace();
    void clearPanel();
    void removeCurrent();
    void move(bool up);
    void dropPantryEntry(const QString& entry);
    void dropMeasurement(const QString& measure);
    // An imported recipe's rows checked before the save, each named by its
    // pantry item's id; false, with the first problem said and its field in
    // focus, when one is refused.
    bool checkImportedRows();
    // Focus on the panel's field of a problem (amount, measure, ingredient).
    void focusField(int field);

    QTableWidget* SGrid;
    QGroupBox* groupBoxPanel;
    QLineEdit* Edit_Amnt;
    QComboBox* CB_Meas;
    QComboBox* CB_Indg;
    QLineEdit* Edit_Pantry_ID;
    QPushButton* btnAdd;
    QPushButton* btnReplace;
    QPushButton* btnClear;
    QMenu* Popup_Menu;

signals:
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetPanel();
    IngredientRow panelValues() const;
    bool checkPanel();
    void showRow(int row);
    void showAllRows();
    void setCurrentRow(int row);
    bool acceptsDrop(QObject* target, QObject* source) const;
    void setIngredientText(const QString& text, const QString& pantryId);

    TMDB& m_mdb;
    IngredientList m_rows;
    int m_panelRow = 0;
    bool m_movingCursor = false;
    bool m_settingPanel = false;
    bool m_enterChoseEntry = false; // the Enter that closed a box's list
};
