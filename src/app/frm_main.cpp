#include "app/frm_main.h"

#include "app/app_settings.h"
#include "app/artwork.h"
#include "app/calculator_launcher.h"
#include "app/frm_about_box.h"
#include "app/frm_browser.h"
#include "app/frm_pref_misc.h"
#include "app/frm_splash.h"
#include "app/window_layout.h"
#include "data/tmdb.h"
#include "import/frm_legacy.h"
#include "import/frm_recipe_file.h"
#include "meals/frm_collection_edit.h"
#include "nutrition/nutrient_catalogue.h"
#include "nutrition/nutrient_selection.h"
#include "pantry/frm_pantry_edit.h"
#include "pantry/frm_pantry_list.h"
#include "recipes/frm_menu_prices.h"
#include "recipes/frm_rcpe_edit.h"
#include "ui/dialogs.h"
#include "ui/editor_window.h"
#include "ui/first_paint.h"
#include "ui/menu_actions.h"
#include "ui/modal_window_keys.h"
#include "ui/opener.h"
#include "ui/palette.h"
#include "ui/placement.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

namespace {
const QString kCaption = QStringLiteral("Norvane Nutrient Calculator");

// The main window's picture, drawn to whatever size the window has.
class PictureWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintMainWindowPicture(painter, rect());
    }
};

// Takes whatever the registry returned, so a null screen ends here without effect. Showing comes
// first because a hidden window cannot be brought to the front or given the focus.
void bringForward(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

Tfrm_main::Tfrm_main(RunContext& context, TMDB& mdb, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_mdb(mdb) {
    // Its boxes and those of every screen made over it are the run's.
    m_context.carry(this);
    setObjectName(ScreenName::frm_main);
    setWindowTitle(kCaption + QLatin1Char(' '));
    resize(420, 342);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // White under the picture, through the palette: a style sheet would put
    // every child, the menus included, under a style of its own.
    Palette::setBackground(Image1, Palette::kWhite);
    setCentralWidget(Image1);

    lbl_website = new QLabel(makerWebAddress(), this);
    lbl_website->setObjectName(QStringLiteral("lbl_website"));
    lbl_website->hide();

    buildMenu();
    FormCreate();
}

QMenu* Tfrm_main::addMenu(const QString& objectName, const QString& title) {
    return addNamedMenu(menuBar(), objectName, title);
}

// The object name is the key that action() looks up, so it must stay unique among the window's
// actions. The visible text plays no part in that search.
QAction* Tfrm_main::addItem(QMenu* menu, const QString& objectName, const QString& text) {
    QAction* item = menu->addAction(text);
    item->setObjectName(objectName);
    return item;
}

// The search covers all descendants, which is needed because an item belongs to its menu rather
// than directly to the window.
QAction* Tfrm_main::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

// Commands whose screens are not built yet are present and do nothing.
void Tfrm_main::buildMenu() {
    QMenu* menuNew = addMenu(QStringLiteral("Menu_New"), tr("New"));
    connect(addItem(menuNew, QStringLiteral("Menu_New_Pantry_Item"), tr("Pantry Item")),
            &QAction::triggered, this, &Tfrm_main::Menu_New_Pantry_ItemClick);
    connect(addItem(menuNew, QStringLiteral("Menu_New_Rcpe"), tr("Recipe")), &QAction::triggered,
            this, &Tfrm_main::Menu_New_RcpeClick);
    connect(addItem(menuNew, QStringLiteral("Menu_New_Group"), tr("Group")), &QAction::triggered,
            this, &Tfrm_main::Menu_New_GroupClick);
    connect(addItem(menuNew, QStringLiteral("Menu_New_Meal"), tr("Meal")), &QAction::triggered,
            this, &Tfrm_main::Menu_New_MealClick);

    QMenu* pickList = addMenu(QStringLiteral("menuPickList"), tr("PickList"));
    connect(addItem(pickList, QStringLiteral("Menu_PickList_Pantry"), tr("Pantry")),
            &QAction::triggered, this, &Tfrm_main::Menu_PickList_PantryClick);
    connect(addItem(pickList, QStringLiteral("Menu_PickList_Recipe"), tr("Recipes")),
            &QAction::triggered, this, &Tfrm_main::Menu_PickList_RecipeClick);
    connect(addItem(pickList, QStringLiteral("Menu_PickList_Group"), tr("Groups")),
            &QAction::triggered, this, &Tfrm_main::Menu_PickList_GroupClick);
    connect(addItem(pickList, QStringLiteral("Menu_PickList_Meals"), tr("Meals")),
            &QAction::triggered, this, &Tfrm_main::Menu_PickList_MealsClick);
    connect(addItem(pickList, QStringLiteral("Menu_PickList_Meas"), tr("Measurements")),
            &QAction::triggered, this, &Tfrm_main::Menu_PickList_MeasClick);
    connect(addItem(pickList, QStringLiteral("Menu_PickList_Nutr"), tr("USDA Nutrient Database")),
            &QAction::triggered, this, &Tfrm_main::Menu_PickList_NutrClick);

    QMenu* myList = addMenu(QStringLiteral("menuMyList"), tr("My List"));
    connect(addItem(myList, QStringLiteral("Menu_MyList_Nutr"), tr("My Nutrient List")),
            &QAction::triggered, this, &Tfrm_main::Menu_MyList_NutrClick);
    connect(addItem(myList, QStringLiteral("Menu_MyList_Meas"), tr("My Measurement List")),
            &QAction::triggered, this, &Tfrm_main::Menu_MyList_MeasClick);

    QMenu* tools = addMenu(QStringLiteral("menuTools"), tr("Tools"));
    connect(addItem(tools, QStringLiteral("Menu_Tools_Pref"), tr("Preferences")),
            &QAction::triggered, this, &Tfrm_main::Menu_Tools_PrefClick);
    connect(addItem(tools, QStringLiteral("Menu_Pantry_Item_Cost"), tr("Pantry Item Cost")),
            &QAction::triggered, this, &Tfrm_main::Menu_Pantry_Item_CostClick);
    connect(addItem(tools, QStringLiteral("Menu_Tools_Conv_Table"), tr("Conversion Table")),
            &QAction::triggered, this, &Tfrm_main::Menu_Tools_Conv_TableClick);
    connect(addItem(tools, QStringLiteral("Menu_Tools_Calc"), tr("Calculator")),
            &QAction::triggered, this, &Tfrm_main::Menu_Tools_CalcClick);
    connect(addItem(tools, QStringLiteral("Menu_Tools_Legacy"), tr("Import Norvane Legacy ")),
            &QAction::triggered, this, &Tfrm_main::Menu_Tools_LegacyClick);
    tools->addSeparator();
    connect(
        addItem(tools, QStringLiteral("menuToolsRecipeFile"), tr("Import Recipes from File...")),
        &QAction::triggered, this, [this] {
            if (auto* window =
                    m_context.screens().screen<RecipeFileWindow>(ScreenName::kRecipeFile))
                window->chooseFile();
        });
    tools->addSeparator();
    connect(addItem(tools, QStringLiteral("menuToolsMenuPrices"), tr("Menu Prices...")),
            &QAction::triggered, this, [this] {
                auto* window =
                    m_context.screens().screen<MenuPricesWindow>(ScreenName::kMenuPrices);
                if (window && window->fill()) {
                    window->show();
                    window->raise();
                    window->activateWindow();
                }
            });
    tools->addSeparator();
    QAction* weigh = addItem(tools, QStringLiteral("menuToolsWeighThroughFood"),
                             tr("Weigh Lines Through Their Food"));
    weigh->setCheckable(true);
    connect(weigh, &QAction::toggled, this, [this](bool on) {
        m_mdb.Cust_Settings.weighThroughFood = on;
        rememberWeighThroughFood(on);
        emit m_mdb.dataChanged(); // open analyses show the figures weighed or not
    });

    QMenu* help = addMenu(QStringLiteral("menuHelp"), tr("Help"));
    connect(addItem(help, QStringLiteral("menu_help_website"), tr("Web site")), &QAction::triggered,
            this, &Tfrm_main::menu_help_websiteClick);
    QAction* gettingStarted =
        addItem(help, QStringLiteral("menu_help_getting_started"), tr("Getting Started"));
    connect(gettingStarted, &QAction::triggered, this, &Tfrm_main::menu_help_getting_startedClick);
    // The desktop's keys for help and quitting work from every window.
    gettingStarted->setShortcut(QKeySequence::HelpContents);
    gettingStarted->setShortcutContext(Qt::ApplicationShortcut);
    connect(addItem(help, QStringLiteral("menu_help_about"), tr("About...")), &QAction::triggered,
            this, &Tfrm_main::menu_help_aboutClick);

    QAction* exitItem = menuBar()->addAction(tr("E&xit"));
    exitItem->setObjectName(QStringLiteral("Menu_Exit"));
    // Ctrl+Q itself: the desktop-neutral scheme of a bare session has no quit key.
    exitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    exitItem->setShortcutContext(Qt::ApplicationShortcut);
    connect(exitItem, &QAction::triggered, this, &Tfrm_main::Menu_ExitClick);
    // Both reach past a modal window too; the filter goes with this window.
    qApp->installEventFilter(new ModalWindowKeys(gettingStarted, exitItem, this));
}

void Tfrm_main::FormCreate() {
    m_mdb.Nutrient_Selection = parseNutrientSelection(m_mdb.Cust_Settings.N_Filter);
    if (auto* weigh = findChild<QAction*>(QStringLiteral("menuToolsWeighThroughFood"))) {
        const QSignalBlocker quiet(weigh); // taken as remembered, not written again
        weigh->setChecked(weighThroughFoodRemembered());
    }
}

// Show events come again when the window is hidden and shown once more, so the flag limits
// FormShow to the first. It is set before the call so that a show event arriving during FormShow
// cannot start it a second time.
void Tfrm_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void Tfrm_main::releaseAtFirstPaint(Tfrm_splash* splash) {
    m_splash = splash;
}

void Tfrm_main::FormShow() {
    if (m_splash)
        m_splash->release();
    setWindowTitle(kCaption);
    // The settings row is read after this window is built: the switch is
    // taken over once they are.
    if (const auto* weigh = findChild<QAction*>(QStringLiteral("menuToolsWeighThroughFood")))
        m_mdb.Cust_Settings.weighThroughFood = weigh->isChecked();
    // The start-up benchmark measures the whole process up to the first paint
    // (with "layout": of the last window the saved layout opens).
    const QByteArray quitWhen = qgetenv("NORVANE_QUIT_WHEN_PAINTED");
    if (!quitWhen.isEmpty() && quitWhen != "layout")
        exitAfterFirstPaint(this);
    // The windows of the saved layout open right after the main window shows.
    if (m_mdb.isReady() && m_mdb.Cust_Settings.Save_Desktop)
        QTimer::singleShot(0, this, [this] { Restore_Desktop(m_mdb, m_context.screens(), this); });
}

void Tfrm_main::closeEvent(QCloseEvent* event) {
    // An editor with unsaved work asks first; kept open, it keeps the
    // program (and this window) open too, instead of a program without a
    // main window. Answered Yes, it asks nothing more as the program ends.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* editor = qobject_cast<EditorWindow*>(window);
        if (!editor || !editor->isVisible())
            continue;
        if (!editor->confirmClose()) {
            event->ignore();
            return;
        }
        editor->setAltered(false);
    }
    FormClose();
    event->accept();
    // Closing the main window ends the program, whatever else is open.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void Tfrm_main::FormClose() {
    if (m_mdb.isReady() && m_mdb.Cust_Settings.Save_Desktop)
        Save_Desktop_Layout(m_mdb, m_context.screens(), this);
    if (m_mdb.isReady() && !m_mdb.Save_Cust_Settings())
        Dialogs::error(this, tr("The settings could not be saved.\n") + m_mdb.ADO_CUST.lastError());
}

void Tfrm_main::menu_help_websiteClick() {
    const QString address = lbl_website->text();
    if (!m_context.opener().openUrl(QUrl(address)))
        Dialogs::error(this, tr("No web browser could be started to open ") + address);
}

void Tfrm_main::menu_help_getting_startedClick() {
    const QString page = Tfrm_browser::pagePath(m_mdb.Program_Dir);
    if (!QFileInfo(page).isFile()) {
        Dialogs::error(this, tr("Can not find ") + page);
        return;
    }
    QWidget* browser = m_context.screens().screen(ScreenName::frm_browser);
    // Over a modal window (F1 in an editor) the page would be blocked by it,
    // neither scrolled nor closed: it opens modal itself, over that window.
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modality =
        modal && modal != browser ? Qt::ApplicationModal : Qt::NonModal;
    if (browser && browser->windowModality() != modality && modal != browser) {
        browser->hide(); // a shown window takes a new modality only when shown again
        browser->setWindowModality(modality);
    }
    bringForward(browser);
}

void Tfrm_main::menu_help_aboutClick() {
    // A shared kitchen's USDA release is the server's, whatever this
    // station's settings recorded when they were made.
    CustSettings shown = m_mdb.Cust_Settings;
    if (m_mdb.onServer())
        shown.USDA_Version = m_mdb.usdaRelease();
    Tfrm_about_box about(shown, this);
    centreOnScreen(&about, this);
    about.exec();
}

void Tfrm_main::Menu_PickList_MeasClick() {
    bringForward(m_context.screens().screen(ScreenName::frm_meas_list));
}

// Also re-creates the food list when it no longer exists.
void Tfrm_main::Menu_PickList_NutrClick() {
    bringForward(m_context.screens().screen(ScreenName::frm_usda_list));
}

// A new item joins the pantry list when that list exists (made later, the
// list reads every item anyway) and the recipe editor's names either way.
void Tfrm_main::Menu_New_Pantry_ItemClick() {
    auto* editor = m_context.screens().screen<Tfrm_pantry_edit>(ScreenName::frm_pantry_edit);
    const QString name =
        editor ? editor->Edit_Pantry_Item(PantryEditMode::New, QString()) : QString();
    if (name.isEmpty())
        return;
    if (auto* pantry = m_context.screens().existing<Tfrm_pantry_list>(ScreenName::frm_pantry_list))
        pantry->addEntry(name);
    else
        Tfrm_pantry_list::refillRecipeEditor(m_context.screens());
}

void Tfrm_main::Menu_New_RcpeClick() {
    if (auto* editor = m_context.screens().screen<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit))
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
}

void Tfrm_main::Menu_PickList_RecipeClick() {
    bringForward(m_context.screens().screen(ScreenName::frm_rcpe_list));
}

void Tfrm_main::Menu_New_MealClick() {
    if (auto* editor = m_context.screens().screen<CollectionEditWindow>(ScreenName::frm_meal_edit))
        editor->openEditor(QString());
}

void Tfrm_main::Menu_New_GroupClick() {
    if (auto* editor = m_context.screens().screen<CollectionEditWindow>(ScreenName::frm_group_edit))
        editor->openEditor(QString());
}

void Tfrm_main::Menu_PickList_MealsClick() {
    bringForward(m_context.screens().screen(ScreenName::frm_meal_list));
}

void Tfrm_main::Menu_PickList_GroupClick() {
    bringForward(m_context.screens().screen(ScreenName::frm_group_list));
}

// Modal, made for the occasion and gone when it closes.
void Tfrm_main::Menu_Tools_PrefClick() {
    // The dialog works on the same TMDB object, so saved choices are already in its settings when
    // exec() returns.
    Tfrm_pref_misc preferences(m_mdb, this);
    preferences.exec();
}

void Tfrm_main::Menu_Tools_Conv_TableClick() {
    bringForward(m_context.screens().screen(ScreenName::frm_meas_matrix));
}

// Modal; the window frees itself when it closes.
void Tfrm_main::Menu_MyList_MeasClick() {
    bringForward(m_context.screens().screen(ScreenName::kPreferredMeasures));
}

void Tfrm_main::Menu_PickList_PantryClick() {
    bringForward(m_context.screens().screen(ScreenName::frm_pantry_list));
}

void Tfrm_main::Menu_Pantry_Item_CostClick() {
    if (auto* costs =
            qobject_cast<QDialog*>(m_context.screens().screen(ScreenName::frm_pantry_cost))) {
        centreOnScreen(costs, this);
        costs->exec();
    }
}

// Modal; the window frees itself when it closes.
void Tfrm_main::Menu_MyList_NutrClick() {
    bringForward(m_context.screens().screen(ScreenName::kPreferredNutrients));
}

void Tfrm_main::Menu_Tools_LegacyClick() {
    if (auto* legacy = m_context.screens().screen<Tfrm_legacy>(ScreenName::frm_legacy))
        legacy->openLegacyImport();
}

void Tfrm_main::Menu_Tools_CalcClick() {
    if (!launchCalculator(m_context.opener()))
        Dialogs::error(this, calculatorMissingText());
}
