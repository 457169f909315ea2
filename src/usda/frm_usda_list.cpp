#include "usda/frm_usda_list.h"

#include "data/db_names.h"
#include "data/tmdb.h"
#include "ui/dialogs.h"
#include "ui/entry_launchers.h"
#include "ui/list_window.h"
#include "ui/menu_actions.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"
#include "usda/frm_usda_detail.h"
#include "usda/usda_food_model.h"
#include "usda/usda_search.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The page cache of the USDA file grows to this at most: a Branded Foods
// release of 450,000 foods is about this size.
constexpr qint64 kUsdaCacheKiB = 256 * 1024;
} // namespace

Tfrm_usda_list::Tfrm_usda_list(RunContext& context, TMDB& mdb, QWidget* parent)
    : QDialog(parent, Qt::Window), m_context(context), m_mdb(mdb) {
    setObjectName(ScreenName::frm_usda_list);
    setWindowTitle(tr("USDA Nutrient Database"));
    resize(660, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    Menu_Pick = addMenuAction(menuBar, QStringLiteral("Menu_Pick"), tr("Pick"), this,
                              &Tfrm_usda_list::Menu_PickClick);
    Menu_Pick->setVisible(false);
    QMenu* display = addNamedMenu(menuBar, QStringLiteral("Menu_Display"), tr("Display"));
    Menu_Details = addMenuAction(display, QStringLiteral("Menu_Details"), tr("Details"), this,
                                 &Tfrm_usda_list::Menu_DetailsClick);
    Menu_Find = addMenuAction(display, QStringLiteral("Menu_Find"), tr("Find"), this,
                              &Tfrm_usda_list::Menu_FindClick);
    Menu_Find->setCheckable(true);
    Menu_Find->setChecked(true);
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this,
                  &Tfrm_usda_list::Menu_CloseClick);

    m_model = new UsdaFoodModel(*m_mdb.T_DESC, this);
    // The count settles once the whole index is read.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &Tfrm_usda_list::showCount);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &Tfrm_usda_list::showCount);
    connect(m_model, &UsdaFoodModel::readFailed, this, [this](const QString& reason) {
        m_readFailure = reason;
        showCount();
    });
    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(m_model);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setColumnWidth(0, 600);
    DBGrid->verticalHeader()->setDefaultSectionSize(20);
    DBGrid->setToolTip(tr("Right mouse click for Popup Menu"));
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGrid, 1);
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tfrm_usda_list::currentFoodChanged);
    // Choosing a food the way a list is used picks it, as Pick does.
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (inPickMode())
            Menu_PickClick();
    });
    DBGrid->installEventFilter(this);
    DBGrid->viewport()->installEventFilter(this);
    m_noMatchLine = new QLabel(DBGrid->viewport());
    m_noMatchLine->setObjectName(QStringLiteral("noMatchLine"));
    m_noMatchLine->setMargin(6);
    m_noMatchLine->hide();

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    popup_pick = addMenuAction(PopupMenu, QStringLiteral("popup_pick"), tr("Pick"), this,
                               &Tfrm_usda_list::Menu_PickClick);
    popup_pick->setVisible(false);
    addMenuAction(PopupMenu, QStringLiteral("popup_display_details"), tr("Display Details"), this,
                  &Tfrm_usda_list::Menu_DetailsClick);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(DBGrid->viewport()->mapToGlobal(at)); });

    GroupBox_Find = new QGroupBox(this);
    GroupBox_Find->setObjectName(QStringLiteral("GroupBox_Find"));
    auto* findRow = new QHBoxLayout(GroupBox_Find);
    Edit_Find = new QLineEdit(GroupBox_Find);
    Edit_Find->setObjectName(QStringLiteral("Edit_Find"));
    Edit_Find->setToolTip(tr(
        "Use * as the first letter to perform extended search.\nDouble click to launch keyboard"));
    Edit_Find->installEventFilter(this);
    installKeyboardLauncher(Edit_Find);
    btn_find = new QPushButton(tr("Find"), GroupBox_Find);
    btn_find->setObjectName(QStringLiteral("btn_find"));
    btn_find->setAutoDefault(false);
    connect(btn_find, &QPushButton::clicked, this, &Tfrm_usda_list::btn_findClick);
    findRow->addWidget(Edit_Find, 1);
    findRow->addWidget(btn_find);
    layout->addWidget(GroupBox_Find);
    // The desktop's find key goes to the find box, showing it when hidden.
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        if (!Menu_Find->isChecked())
            Menu_Find->trigger();
        Edit_Find->setFocus(Qt::ShortcutFocusReason);
        Edit_Find->selectAll();
    });

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);

    connect(&m_mdb, &TMDB::DS_DESCDataChange, this, &Tfrm_usda_list::DS_DESCDataChange);
}

// Enter in the search box searches (a dialog would otherwise close); on a
// food in the pick flow it picks that food.
bool Tfrm_usda_list::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == DBGrid->viewport() && m_readRestAfterPaint) {
        m_readRestAfterPaint = false;
        m_model->readRestLater();
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == Edit_Find) {
            btn_find->click();
            return true;
        }
        if (enter && watched == DBGrid && inPickMode() && DBGrid->currentIndex().isValid()) {
            Menu_PickClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_usda_list::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// The search box empties; the filter and the current food stay.
void Tfrm_usda_list::FormShow() {
    // Later shows keep the loaded rows; only a search reads them again.
    if (!m_loaded)
        reloadGrid(); // the foods are read when first shown, not at start-up
    Edit_Find->clear();
    DBGrid->setFocus();
    showCount();
}

// The grid holds exactly the rows T_DESC shows under its filter. This list
// says "items" even for one.
void Tfrm_usda_list::showCount() {
    if (m_readFailure.isEmpty())
        showCountIn(StatusBar, m_model->rowCount(), QStringLiteral("items"));
    else // the grid is short: say why instead of counting it
        StatusBar->showMessage(m_readFailure);
    showNoMatchLine();
}

void Tfrm_usda_list::showNoMatchLine() {
    const QString hint = UsdaSearch::noMatchHint(m_searchText);
    const bool show = m_readFailure.isEmpty() && m_model->rowCount() == 0 && !hint.isEmpty();
    m_noMatchLine->setText(hint);
    m_noMatchLine->adjustSize();
    m_noMatchLine->move(0, 0);
    m_noMatchLine->setVisible(show);
}

// The first fill reads the first foods only; the rest of the index
// follows the window's first paint, while it waits for the user.
void Tfrm_usda_list::reloadGrid() {
    const SqlFailureWatch watch(m_mdb.ADO_USDA);
    // The rows shown are read from the file again as the user scrolls and
    // searches: a cache that holds the file spares decrypting them each time.
    m_mdb.ADO_USDA.cacheWholeFile(kUsdaCacheKiB);
    m_model->showAll();
    m_readFailure = watch.readFailureText();
    m_loaded = true;
    m_readRestAfterPaint = true;
    showCurrentFood();
}

void Tfrm_usda_list::showCurrentFood() {
    const int row = m_model->rowOf(m_mdb.T_DESC->rowId());
    if (row >= 0)
        DBGrid->setCurrentIndex(m_model->index(row, 0));
}

void Tfrm_usda_list::btn_findClick() {
    WaitCursor wait;
    const SqlFailureWatch watch(m_mdb.ADO_USDA);
    m_searchText = Edit_Find->text();
    m_model->show(UsdaSearch::apply(m_mdb, m_model->foodIndex(), m_searchText));
    m_readFailure = watch.readFailureText();
    m_loaded = true;
    showCurrentFood();
    showCount();
}

void Tfrm_usda_list::currentFoodChanged() {
    // Keeps the dataset on the selected row; without this, Details and Pick would act on a
    // different food from the one highlighted.
    m_mdb.T_DESC->goTo(m_model->rowIdAt(DBGrid->currentIndex().row()));
}

// The open detail follows the food under the cursor.
void Tfrm_usda_list::DS_DESCDataChange() {
    const QWidget* detail = m_context.screens().existing(ScreenName::frm_usda_detail);
    if (isVisible() && detail && detail->isVisible())
        Menu_DetailsClick();
}

void Tfrm_usda_list::Menu_DetailsClick() {
    if (m_mdb.T_DESC->eof())
        return;
    const SqlFailureWatch watch(m_mdb.ADO_USDA);
    const UsdaFoodDetail detail = readUsdaFoodDetail(m_mdb, m_mdb.Cust_Settings.Decimal_Pt);
    if (watch.failed()) {
        Dialogs::error(this, watch.readFailureText());
        return;
    }
    if (auto* window = m_context.screens().screen<Tfrm_usda_detail>(ScreenName::frm_usda_detail)) {
        // A modal list blocks every window but its own: in pick mode the
        // detail becomes the list's, so it shows above it and can be used.
        if (isModal() && window->parentWidget() != this)
            window->setParent(this, window->windowFlags());
        window->showPackage(usdaPackage(m_mdb, m_mdb.T_DESC->text(DbNames::kNdbNo)));
        window->Show_USDA_Detail(detail.caption, detail.values, detail.weights);
    }
    activateWindow();
}

void Tfrm_usda_list::Menu_FindClick() {
    GroupBox_Find->setVisible(Menu_Find->isChecked());
}

void Tfrm_usda_list::Menu_CloseClick() {
    close();
}

// Closing takes the detail window with it.
void Tfrm_usda_list::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (QWidget* detail = m_context.screens().existing(ScreenName::frm_usda_detail))
        detail->hide();
}

bool Tfrm_usda_list::inPickMode() const {
    return Menu_Pick->isVisible();
}

void Tfrm_usda_list::setPickMode(bool on) {
    Menu_Pick->setVisible(on);
    popup_pick->setVisible(on);
}

FoodPicker::PickResult Tfrm_usda_list::Pick_USDA_Food() {
    setPickMode(true);
    const bool picked = exec() == QDialog::Accepted;
    PickResult result{picked,
                      m_mdb.T_DESC->eof() ? QString() : m_mdb.T_DESC->text(DbNames::kNdbNo)};
    setPickMode(false);
    // Pick ends the dialog without a close event: the detail goes with it,
    // back to the owner it has outside pick mode.
    if (QWidget* detail = m_context.screens().existing(ScreenName::frm_usda_detail)) {
        detail->hide();
        if (detail->parentWidget() == this)
            detail->setParent(m_context.screens().owner(), detail->windowFlags());
    }
    return result;
}
