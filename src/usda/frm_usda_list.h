#pragma once

#include "usda/food_picker.h"
#include "usda/usda_details.h"

#include <QDialog>

class RunContext;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableView;
class TMDB;
class UsdaFoodModel;

// The USDA food list: browse and search the foods, show one's detail, and
// pick one for a pantry item (modal pick mode).
class Tfrm_usda_list : public QDialog, public FoodPicker {
    Q_OBJECT
public:
    Tfrm_usda_list(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    PickResult Pick_USDA_Food() override;

    void btn_findClick();
    void Menu_DetailsClick();
    void Menu_FindClick();
    void Menu_PickClick() { accept(); }
    void Menu_CloseClick();

    QTableView* DBGrid;
    QGroupBox* GroupBox_Find;
    QLineEdit* Edit_Find;
    QPushButton* btn_find;
    QStatusBar* StatusBar;
    QAction* Menu_Pick;
    QAction* Menu_Details;
    QAction* Menu_Find;
    QMenu* PopupMenu;
    QAction* popup_pick;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RunContext& m_context;
    void FormShow();
    void showCount();
    void reloadGrid();
    void showCurrentFood();
    void currentFoodChanged();
    void DS_DESCDataChange();
    void setPickMode(bool on);
    bool inPickMode() const;
    void showNoMatchLine();

    TMDB& m_mdb;
    UsdaFoodModel* m_model;
    bool m_loaded = false;
    bool m_readRestAfterPaint = false; // the index's rest is read once the list has painted
    QString m_searchText;  // of the search in force, for the empty list's line
    QLabel* m_noMatchLine; // over the empty grid: why a search found nothing
    QString m_readFailure; // why the last fill of the grid was short; empty when it was not
};
