#pragma once

#include <QDialog>

class FigureCellDelegate;
class PantryCostModel;
class QMenu;
class QStatusBar;
class QTableView;
class TMDB;

// Every pantry item's cost per measure and date of its last change; costs
// changed with the keypad are saved together.
class Tfrm_pantry_cost : public QDialog {
    Q_OBJECT
public:
    Tfrm_pantry_cost(TMDB& mdb, QWidget* parent = nullptr);

    void Load_Pantry_Costs();
    void SGridDblClick();
    void Menu_Item_SaveClick();
    bool changed() const { return m_changed; }

    QTableView* SGrid;
    QStatusBar* StatusBar;
    QMenu* Popup;

public slots:
    // The close box, "Close" and Escape: unsaved changes ask first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadKeepingPlace(); // the same item current when it is still there
    TMDB& m_mdb;
    PantryCostModel* m_model;
    FigureCellDelegate* m_cells;
    bool m_changed = false;
    QString m_readFailure; // why the rows could not be read; empty when they were
};
