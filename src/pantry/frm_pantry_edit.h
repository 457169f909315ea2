#pragma once

#include "pantry/pantry_item.h"

#include <QDialog>

class ElsewhereNotice;
class RunContext;
class FigureCellDelegate;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QTableWidget;
class QWidget;
class TMDB;

enum class PantryEditMode { New, Edit };

// The pantry item editor: one item's name, measure, cost, notes and its 45
// nutrient values, typed by the user or converted from a USDA food.
class Tfrm_pantry_edit : public QDialog {
    Q_OBJECT
public:
    Tfrm_pantry_edit(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    // Modal. Answers the saved name, or empty when nothing was saved (or, in
    // edit mode, when no item has that name).
    QString Edit_Pantry_Item(PantryEditMode mode, const QString& name);

    void Fill_Nutrient_Grid();
    void Link_USDA_Food(const QString& ndbNo);
    bool Check_Pantry_Item();
    void Menu_Item_SaveClick();
    void Menu_Item_Select_USDAClick();
    void SGRidDblClick();
    void Edit_CostExit();
    bool rowEditable(int row) const;
    bool modified() const { return m_modified; }

    QLineEdit* Edit_Name;
    QLineEdit* Edit_Amnt;
    QComboBox* CBox_Meas;
    QLineEdit* Edit_Meas;
    QLineEdit* Edit_Cost;
    QLineEdit* Edit_Last_Touched;
    QPlainTextEdit* Memo;
    QWidget* Panel_USDA;
    QLabel* Lbl_USDA_Name;
    QLabel* Lbl_GmWt_Conv;
    QLineEdit* Edit_Conv_Factor;
    QLineEdit* Edit_NDB_Num;
    QTableWidget* SGRid;
    QStatusBar* StatusBar1;
    QAction* Menu_Item_Select_USDA;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // The close box, "Close" and Escape all end here: an unsaved change asks first.
    void reject() override;

private:
    RunContext& m_context;
    void FormShow();
    void clearControls();
    void load(const PantryItem& item);
    void useUsdaLook(bool tied);
    bool confirmClose();
    QStringList gridValues() const;
    PantryItem itemFromControls() const;
    void resolveConflict(RowVersions::Conflict conflict, const QString& message);
    // Shows the item as stored now; askFirst: unsaved edits are dropped
    // only when the user agrees.
    void reloadStored(bool askFirst);
    void markModified() { m_modified = true; }
    QLineEdit* addLine(const QString& name, const QString& hint = QString());

    TMDB& m_mdb;
    bool m_new = true;
    bool m_tied = false;
    bool m_modified = false;
    QString m_loadedName;
    QString m_ndbName;
    QList<int> m_rowEntry; // the catalogue entry each grid row shows
    ElsewhereNotice* m_notice = nullptr;
    PantryItem m_working;  // the values as the grid shows them, before a save
    FigureCellDelegate* m_cells;
};
