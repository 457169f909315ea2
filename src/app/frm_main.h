/*
 * Declares the window that carries the menus and turns each command into a screen, a dialog or an
 * outside program. Screens come from the shared run context and data from the database object,
 * both held by reference, so they must outlive the window. Construction builds the menus, the
 * first show finishes the start, and closing saves the settings.
 */
#pragma once

#include <QMainWindow>
#include <QPointer>

class RunContext;
class QAction;
class QLabel;
class QMenu;
class TMDB;

// The main window: the one place every screen is reached from.
class Tfrm_splash;

class Tfrm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_main(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    // Searches the window's children by object name and gives null when no action has that name.
    QAction* action(const QString& objectName) const;
    // The splash of the start, let go at the first paint.
    void releaseAtFirstPaint(Tfrm_splash* splash);

    // Handlers of the commands built so far.
    void menu_help_websiteClick();
    void menu_help_getting_startedClick();
    void menu_help_aboutClick();
    void Menu_Tools_CalcClick();
    void Menu_Tools_LegacyClick();
    void Menu_PickList_MeasClick();
    void Menu_PickList_NutrClick();
    void Menu_MyList_NutrClick();
    void Menu_New_Pantry_ItemClick();
    void Menu_PickList_PantryClick();
    void Menu_Pantry_Item_CostClick();
    void Menu_New_RcpeClick();
    void Menu_PickList_RecipeClick();
    void Menu_New_MealClick();
    void Menu_New_GroupClick();
    void Menu_PickList_MealsClick();
    void Menu_PickList_GroupClick();
    void Menu_Tools_Conv_TableClick();
    void Menu_MyList_MeasClick();
    void Menu_Tools_PrefClick();
    void Menu_ExitClick() { close(); }

    QWidget* Image1;
    QLabel* lbl_website;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    RunContext& m_context;
    // Must follow buildMenu, because it looks up a menu item to set its tick.
    void FormCreate();
    void FormShow();
    void FormClose();
    void buildMenu();
    QMenu* addMenu(const QString& objectName, const QString& title);
    QAction* addItem(QMenu* menu, const QString& objectName, const QString& text);

    TMDB& m_mdb;
    // Becomes null by itself if the splash is destroyed first.
    QPointer<Tfrm_splash> m_splash;
    // Show events can come again, and the start-up work must not be repeated then.
    bool m_shownOnce = false;
};
