/*
 * Edits one pantry item, new or stored, with its cost, notes and nutrient values, and can tie it
 * to a USDA food. Edit_Pantry_Item fills the controls and the grid, runs the dialog modally and
 * returns the saved name, or an empty string. m_working carries the id, version and nutrient
 * values, while the other fields live in the controls until itemFromControls gathers them. m_tied
 * limits which nutrient rows can be changed. m_modified guards unsaved edits; filling the controls
 * raises it too, so it is cleared after loading.
 */
#include "pantry/frm_pantry_edit.h"

#include "data/db_names.h"
#include "data/row_versions.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "nutrition/nutrient_catalogue.h"
#include "nutrition/nutrient_selection.h"
#include "pantry/frm_100gram.h"
#include "pantry/gram_conversion.h"
#include "ui/dialogs.h"
#include "ui/elsewhere_notice.h"
#include "ui/entry_launchers.h"
#include "ui/figure_cells.h"
#include "ui/frm_calc.h"
#include "ui/list_window.h"
#include "ui/menu_actions.h"
#include "ui/palette.h"
#include "ui/run_context.h"
#include "ui/save_conflict.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"
#include "usda/food_picker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
// Marked for the translation template, looked up when shown.
const char* const kGridHint = QT_TRANSLATE_NOOP(
    "Tfrm_pantry_edit", "Double click to launch keypad and enter nutrient value.");
constexpr int kMinimumWidth = 730;
// Upper limits for the notes box; a tied item gets the smaller one because the USDA panel needs
// room below it.
constexpr int kOwnMemoHeight = 215;
constexpr int kUsdaMemoHeight = 105;
constexpr int kFigureDecimals = 6;
} // namespace

Tfrm_pantry_edit::Tfrm_pantry_edit(RunContext& context, TMDB& mdb, QWidget* parent)
    : QDialog(parent), m_context(context), m_mdb(mdb) {
    setObjectName(ScreenName::frm_pantry_edit);
    setWindowTitle(tr("New Pantry Item"));
    setMinimumWidth(kMinimumWidth);
    resize(kMinimumWidth, 560);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* item = addNamedMenu(menuBar, QStringLiteral("menuItem"), tr("Item"));
    addMenuAction(item, QStringLiteral("Menu_Item_Save"), tr("Save"), this,
                  &Tfrm_pantry_edit::Menu_Item_SaveClick);
    Menu_Item_Select_USDA =
        addMenuAction(item, QStringLiteral("Menu_Item_Select_USDA"), tr("USDA PickList"), this,
                      &Tfrm_pantry_edit::Menu_Item_Select_USDAClick);
    // QDialog turns a close into reject(), which asks about unsaved changes.
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this, &QWidget::close);

    auto* body = new QHBoxLayout;
    auto* fields = new QFormLayout;
    Edit_Name = addLine(QStringLiteral("Edit_Name"), tr("Enter a common name for the Pantry Item"));
    Edit_Name->setMaxLength(Pantry::kNameLength);
    installKeyboardLauncher(Edit_Name);
    Edit_Amnt = addLine(QStringLiteral("Edit_Amnt"));
    // The amount is fixed: clearControls and Link_USDA_Food both set it to 1, and the cost is
    // given per one measure.
    Edit_Amnt->setReadOnly(true);
    CBox_Meas = new QComboBox(this);
    CBox_Meas->setObjectName(QStringLiteral("CBox_Meas"));
    // An editable box takes any text through setCurrentText, while a fixed one ignores text that
    // is not in its list. An item can thus show a measure the list does not hold, and NoInsert
    // keeps typed text out of the list.
    CBox_Meas->setEditable(true);
    CBox_Meas->setInsertPolicy(QComboBox::NoInsert);
    CBox_Meas->setMaxVisibleItems(20);
    CBox_Meas->setToolTip(tr("Select unit of measure for the Pantry Item"));
    // The read-only twin of CBox_Meas in the same row; useUsdaLook shows one of the two. Code that
    // changes the measure must write both.
    Edit_Meas = addLine(QStringLiteral("Edit_Meas"));
    Edit_Meas->setReadOnly(true);
    auto* measure = new QHBoxLayout;
    measure->addWidget(CBox_Meas);
    measure->addWidget(Edit_Meas);
    Edit_Cost = addLine(QStringLiteral("Edit_Cost"),
                        tr("Double click to launch keypad\n"
                           "Enter the cost per unit of measure for the Pantry Item"));
    Edit_Cost->installEventFilter(this);
    // The leading space is for display. The check, the save and the focus-out handler read this
    // field through Pantry::typedCostText.
    onDoubleClick(Edit_Cost, [this] {
        Edit_Cost->setText(
            QLatin1Char(' ') +
            Format_Decimals(Launch_Keypad(Edit_Cost->text(), false, true, false), 4));
    });
    Edit_Last_Touched = addLine(QStringLiteral("Edit_Last_Touched"));
    Edit_Last_Touched->setReadOnly(true);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setToolTip(tr("Add notes "));
    // Its height (see useUsdaLook) where there is room; as little as four
    // lines where the window is held smaller (a small screen, or one scaled to 2).
    Memo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    Memo->setMinimumHeight(4 * Memo->fontMetrics().lineSpacing() + 2 * Memo->frameWidth() +
                           int(2 * Memo->document()->documentMargin()));
    // Cutting the text raises this signal once more, but the nested call finds it within the limit
    // and goes no further. A paste of 300 characters ends as its first 255.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        // Notes hold at most 255 characters.
        if (Memo->toPlainText().size() > Pantry::kMemoLength)
            Memo->setPlainText(Memo->toPlainText().left(Pantry::kMemoLength));
        markModified();
    });
    fields->addRow(tr("Common Name"), Edit_Name);
    fields->addRow(tr("Amount"), Edit_Amnt);
    fields->addRow(tr("Measure"), measure);
    fields->addRow(tr("Cost per measure"), Edit_Cost);
    fields->addRow(tr("Last Cost Update"), Edit_Last_Touched);
    fields->addRow(tr("Notes"), Memo);

    Panel_USDA = new QWidget(this);
    Panel_USDA->setObjectName(QStringLiteral("Panel_USDA"));
    auto* usda = new QVBoxLayout(Panel_USDA);
    Lbl_USDA_Name = new QLabel(Panel_USDA);
    Lbl_USDA_Name->setObjectName(QStringLiteral("Lbl_USDA_Name"));
    Lbl_USDA_Name->setWordWrap(true);
    auto* conversion = new QHBoxLayout;
    conversion->addWidget(new QLabel(tr("USDA Conversion"), Panel_USDA));
    Lbl_GmWt_Conv = new QLabel(Panel_USDA);
    Lbl_GmWt_Conv->setObjectName(QStringLiteral("Lbl_GmWt_Conv"));
    conversion->addWidget(Lbl_GmWt_Conv, 1);
    auto* note =
        new QLabel(tr("Note: USDA Nutrient Database does not include information for Trans Fat "
                      "or Calories from Fat.   This information can be entered in the provided "
                      "fields."),
                   Panel_USDA);
    note->setWordWrap(true);
    usda->addWidget(Lbl_USDA_Name);
    usda->addLayout(conversion);
    usda->addWidget(note);
    fields->addRow(Panel_USDA);

    // Hidden: what the item is tied to and by which factor.
    Edit_Conv_Factor = addLine(QStringLiteral("Edit_Conv_Factor"));
    // Hidden but still in use: itemFromControls reads the factor and the food number from these
    // two fields, so clearing, loading and linking must set them.
    Edit_Conv_Factor->hide();
    Edit_NDB_Num = addLine(QStringLiteral("Edit_NDB_Num"));
    Edit_NDB_Num->hide();

    SGRid = new QTableWidget(kNutrientCount, 2, this);
    SGRid->setObjectName(QStringLiteral("SGRid"));
    SGRid->horizontalHeader()->hide();
    SGRid->verticalHeader()->hide();
    SGRid->setShowGrid(false);
    SGRid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGRid->setSelectionMode(QAbstractItemView::SingleSelection);
    SGRid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGRid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGRid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a vertical one only
    // With no scroll bar to scroll back, a scroll to the wide value column (a
    // click on it, a keypad entry) would hide the names for good.
    connect(SGRid->horizontalScrollBar(), &QScrollBar::valueChanged, SGRid, [this](int value) {
        // Setting the bar back raises the signal again with 0, which this test stops.
        if (value != 0)
            SGRid->horizontalScrollBar()->setValue(0);
    });
    m_cells = new FigureCellDelegate(FigureScheme::Editable, SGRid);
    m_cells->setTextColumn(0);
    m_cells->setFigureColumn(1);
    // The rows are asked for through rowEditable and not stored in the delegate, so they follow
    // m_tied when a food is linked.
    m_cells->setEditableRows([this](int row) { return rowEditable(row); });
    SGRid->setItemDelegate(m_cells);
    onDoubleClick(SGRid, [this] { SGRidDblClick(); });
    connect(SGRid, &QTableWidget::currentCellChanged, SGRid->viewport(),
            qOverload<>(&QWidget::update));

    body->addLayout(fields, 1);
    body->addWidget(SGRid, 2);
    layout->addLayout(body);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
    // The first function reports the stored version next to the one opened here, and whether a
    // stored item is open at all; a new item has no row to compare with. The second reloads the
    // item and asks first if there are edits.
    m_notice = new ElsewhereNotice(
        m_mdb, StatusBar1,
        [this] {
            const bool open = !m_new && m_working.id > 0;
            return ElsewhereNotice::Versions{
                open ? RowVersions::versionOf(m_mdb.ADO_MAIN, DbNames::kPantry,
                                              DbNames::kPantryId, m_working.id)
                     : std::nullopt,
                m_working.version, open};
        },
        [this] { reloadStored(true); });

    // Text set by code raises these signals as well as typing does. Whoever fills the controls has
    // to clear m_modified afterwards, as Edit_Pantry_Item and reloadStored do, or put it back, as
    // FormShow does.
    for (QLineEdit* field : {Edit_Name, Edit_Cost, Edit_Meas, Edit_Amnt})
        connect(field, &QLineEdit::textChanged, this, &Tfrm_pantry_edit::markModified);
    connect(CBox_Meas, &QComboBox::currentTextChanged, this, &Tfrm_pantry_edit::markModified);
}

QLineEdit* Tfrm_pantry_edit::addLine(const QString& name, const QString& hint) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setToolTip(hint);
    return field;
}

QString Tfrm_pantry_edit::Edit_Pantry_Item(PantryEditMode mode, const QString& name) {
    // Comes first for both modes: a new item is edited from these defaults, and a stored one is
    // loaded over them.
    clearControls();
    if (mode == PantryEditMode::New) {
        m_new = true;
        m_loadedName.clear();
        useUsdaLook(false);
        Edit_Last_Touched->setText(Pantry::dateText(QDate::currentDate()));
        setWindowTitle(tr("New Pantry Item"));
    } else {
        std::optional<PantryItem> item;
        QString readError;
        {
            WaitCursor wait;
            item = Pantry::load(m_mdb, name, &readError);
        }
        // An item that is simply not there returns without a message; the caller gets the same
        // empty string as after a cancel.
        if (!item) {
            if (!readError.isEmpty())
                Dialogs::error(this, readError);
            return QString();
        }
        m_new = false;
        load(*item);
        m_loadedName = item->name;
        useUsdaLook(Pantry::isTiedToUsdaFood(item->ndbNo));
        setWindowTitle(tr("Pantry Item"));
    }
    // The food list may be asked to pick a food, which it does as a dialog.
    if (QWidget* foods = m_context.screens().existing(ScreenName::frm_usda_list))
        foods->hide();
    // Needs m_working, so it follows the clearing or the loading above.
    Fill_Nutrient_Grid();
    // Clearing and loading have raised the flag through the change signals. Left set, it would
    // make an untouched item ask on closing.
    m_modified = false;
    // After a save the name field holds the name as stored, since Menu_Item_SaveClick writes it
    // back before accepting.
    return exec() == QDialog::Accepted ? Edit_Name->text() : QString();
}

void Tfrm_pantry_edit::clearControls() {
    Edit_Name->clear();
    Edit_Amnt->setText(QStringLiteral(" 1"));
    Edit_Cost->setText(QStringLiteral("  0.0000"));
    CBox_Meas->setCurrentText(QString());
    Edit_Meas->clear();
    Edit_Last_Touched->clear();
    Lbl_USDA_Name->clear();
    m_ndbName.clear();
    Edit_NDB_Num->setText(QStringLiteral("0"));
    Edit_Conv_Factor->setText(QStringLiteral("1.0"));
    Lbl_GmWt_Conv->clear();
    Memo->clear();
    m_working = PantryItem(); // nothing of the item shown before carries over
    m_notice->dismiss();
}

// Fills the controls and m_working but neither the grid, the look, m_loadedName nor m_modified.
// Both callers see to these afterwards.
void Tfrm_pantry_edit::load(const PantryItem& item) {
    Edit_Name->setText(item.name);
    CBox_Meas->setCurrentText(item.meas);
    Edit_Meas->setText(QLatin1Char(' ') + item.meas);
    Edit_Cost->setText(Pantry::costBoxText(item.costText));
    Edit_Last_Touched->setText(Pantry::dateText(item.costLastTouched));
    Lbl_GmWt_Conv->setText(item.gmwtConv);
    Edit_Conv_Factor->setText(item.factorText);
    Memo->setPlainText(item.memo);
    Edit_NDB_Num->setText(item.ndbNo);
    // Kept apart from the label, whose text carries a prefix here, so that a save stores the bare
    // name.
    m_ndbName = item.ndbName;
    Lbl_USDA_Name->setText(tr("USDA Name: ") + item.ndbName);
    m_working.values = item.values;
    m_working.id = item.id;
    // Goes back with the save, where it is compared with the stored version to notice a change
    // made elsewhere.
    m_working.version = item.version;
    m_notice->dismiss();
}

// Switches everything that depends on the tie together: the measure field in use, the grid's
// colour and hint, the USDA panel and the height of the notes. It also sets m_tied, which
// rowEditable reads, so the tie should be changed through here alone.
void Tfrm_pantry_edit::useUsdaLook(bool tied) {
    m_tied = tied;
    CBox_Meas->setVisible(!tied);
    Edit_Meas->setVisible(tied);
    Palette::setBackground(SGRid, tied ? Palette::kSilver : Palette::kCream);
    SGRid->setToolTip(tied ? QString() : tr(kGridHint));
    Panel_USDA->setVisible(tied);
    Memo->setMaximumHeight(tied ? kUsdaMemoHeight : kOwnMemoHeight);
}

bool Tfrm_pantry_edit::rowEditable(int row) const {
    if (!m_tied)
        return true;
    // The rows follow the user's nutrient selection, so a row number does not tell which nutrient
    // it shows; the label does. For a tied item only the rows naming catalogue entries 44 and 45
    // stay open to entry.
    const QTableWidgetItem* label = SGRid->item(row, 0);
    const QString text = label ? label->text() : QString();
    return text.contains(Nutrient_Catalogue[44].Nutr_Name) ||
           text.contains(Nutrient_Catalogue[45].Nutr_Name);
}

void Tfrm_pantry_edit::Fill_Nutrient_Grid() {
    m_rowEntry.clear();
    for (int row = 0; row < kNutrientCount; ++row) {
        // m_rowEntry remembers which catalogue entry each row shows. If the order starts with 7,
        // row 0 shows values[7], and Check_Pantry_Item later writes row 0 back to values[7].
        const int number = m_mdb.Nutrient_Selection.order[size_t(row)];
        m_rowEntry << number;
        // The table owns its cells and deletes the old one when a new one is set, so filling again
        // does not leak.
        SGRid->setItem(row, 0, new QTableWidgetItem(nutrientLabel(number)));
        SGRid->setItem(row, 1,
                       new QTableWidgetItem(
                           Format_Decimals(m_working.values[size_t(number)], kFigureDecimals)));
    }
    m_cells->updateAlignment(SGRid->model(), SGRid->font());
    SGRid->viewport()->update();
}

void Tfrm_pantry_edit::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void Tfrm_pantry_edit::FormShow() {
    SGRid->setColumnWidth(0, 200);
    SGRid->setColumnWidth(1, 400);
    SGRid->setCurrentCell(0, 1);
    // The measures offered are those the measurement list shows now.
    const auto* measurements =
        qobject_cast<const ListWindow*>(m_context.screens().existing(ScreenName::frm_meas_list));
    // Refilling the box changes its text and so raises m_modified. Both are kept and put back,
    // because this runs inside exec(), after Edit_Pantry_Item has cleared the flag.
    const QString kept = CBox_Meas->currentText();
    const bool wasModified = m_modified;
    CBox_Meas->clear();
    // Without a measurement list window the names come from the database.
    CBox_Meas->addItems(measurements ? measurements->entries() : m_mdb.queryMeasNames(false));
    CBox_Meas->setCurrentText(kept);
    m_modified = wasModified;
    Edit_Name->setFocus();
    Edit_Name->setCursorPosition(0);
}

bool Tfrm_pantry_edit::eventFilter(QObject* watched, QEvent* event) {
    // The filter only looks on: the event still goes to the field, which needs it to lose the
    // focus properly.
    if (watched == Edit_Cost && event->type() == QEvent::FocusOut)
        Edit_CostExit();
    return QDialog::eventFilter(watched, event);
}

// A cost typed as a fraction shows (and is stored) as its value; text that
// is no amount stays as typed for the check to name.
void Tfrm_pantry_edit::Edit_CostExit() {
    // A typed 1/4 is read as 0.25 and written back formatted.
    double value = 0;
    if (Str_To_Amount(Pantry::typedCostText(Edit_Cost->text()), value))
        Edit_Cost->setText(QLatin1Char(' ') + formatNumber(value, 4));
}

void Tfrm_pantry_edit::SGRidDblClick() {
    const int row = SGRid->currentRow();
    // No current row gives -1. For a tied item most rows stop here, as their values come from the
    // USDA food.
    if (row < 0 || !rowEditable(row))
        return;
    QTableWidgetItem* cell = SGRid->item(row, 1);
    // A cancelled keypad gives the text back; it is written back all the same.
    cell->setText(
        Format_Decimals(Launch_Keypad(cell->text(), false, true, false), kFigureDecimals));
    m_cells->updateAlignment(SGRid->model(), SGRid->font());
    // Called by hand because the grid is not connected to it, unlike the entry fields.
    markModified();
}

void Tfrm_pantry_edit::Menu_Item_Select_USDAClick() {
    // The picker is reached through its interface; if the screen is missing or does not offer it,
    // nothing happens.
    auto* picker = dynamic_cast<FoodPicker*>(m_context.screens().screen(ScreenName::frm_usda_list));
    if (!picker)
        return;
    const FoodPicker::PickResult picked = picker->Pick_USDA_Food();
    if (picked.picked)
        Link_USDA_Food(picked.ndbNo);
}

void Tfrm_pantry_edit::Link_USDA_Food(const QString& ndbNo) {
    auto* conversion = m_context.screens().screen<Tfrm_100gram>(ScreenName::frm_100gram);
    if (!conversion)
        return;
    // Nothing of the item changes until the conversion is accepted, so a cancel here leaves it as
    // it was. The present name goes along because the user may keep it or take the food's name.
    const GramConversionResult result = conversion->Run_Gram_Conversion(ndbNo, Edit_Name->text());
    if (!result.accepted)
        return;
    // Both measure fields are set: the box is what a save reads, the line is what the tied look
    // shows.
    CBox_Meas->setCurrentText(result.measure);
    Edit_Meas->setText(result.measure);
    Edit_Amnt->setText(QStringLiteral(" 1"));
    Lbl_USDA_Name->setText(result.description);
    m_ndbName = result.description;
    Edit_Conv_Factor->setText(plainNumberText(result.factor));
    Lbl_GmWt_Conv->setText(result.gramWeightLabel);
    Edit_Name->setText(result.commonName);
    useUsdaLook(true);
    Edit_NDB_Num->setText(ndbNo);
    const auto values = GramConversion::valuesForUnit(m_mdb, ndbNo, result.factor);
    // Replaces entries 1 to kUsdaNutrientCount with the food's values for one unit of the chosen
    // measure. Entries above that keep what m_working holds.
    for (int n = 1; n <= kUsdaNutrientCount; ++n)
        m_working.values[size_t(n)] = values[size_t(n)];
    // Shows the new values; m_working has to be complete by now, as the grid is filled from it
    // alone.
    Fill_Nutrient_Grid();
    Edit_Name->setFocus();
}

// In grid order, so that the row named in a problem is the row to select.
QStringList Tfrm_pantry_edit::gridValues() const {
    QStringList values;
    for (int row = 0; row < SGRid->rowCount(); ++row)
        values << SGRid->item(row, 1)->text();
    return values;
}

// Reports each problem in its own message and moves the focus to its field, so the last one
// decides where the focus ends. Only an entry without problems is copied into m_working, which
// makes this a required step before itemFromControls.
bool Tfrm_pantry_edit::Check_Pantry_Item() {
    const QList<Pantry::Problem> problems = Pantry::check(m_mdb, m_loadedName, Edit_Name->text(),
                                                          Pantry::typedCostText(Edit_Cost->text()),
                                                          CBox_Meas->currentText(), gridValues());
    for (const Pantry::Problem& problem : problems) {
        Dialogs::error(this, problem.message);
        switch (problem.focus) {
        case Pantry::Field::Name:
            Edit_Name->setFocus();
            break;
        case Pantry::Field::Cost:
            Edit_Cost->setFocus();
            break;
        case Pantry::Field::Measure:
            // A tied item shows its measure read-only; the user mends it by linking again.
            (m_tied ? static_cast<QWidget*>(Edit_Meas) : CBox_Meas)->setFocus();
            break;
        case Pantry::Field::Grid:
            SGRid->setCurrentCell(problem.row, 1);
            SGRid->setFocus();
            break;
        case Pantry::Field::None:
            break;
        }
    }
    if (!problems.isEmpty())
        return false;
    // Puts each row's text back under its catalogue number, cut to the stored length. Values typed
    // into the grid reach m_working here.
    for (int row = 0; row < SGRid->rowCount(); ++row)
        m_working.values[size_t(m_rowEntry.at(row))] =
            SGRid->item(row, 1)->text().left(Pantry::kValueLength);
    return true;
}

// Expects Check_Pantry_Item to have passed, since the nutrient values come from m_working and not
// from the grid. The measure is read from CBox_Meas even when a tied item hides it.
PantryItem Tfrm_pantry_edit::itemFromControls() const {
    PantryItem item;
    item.name = Edit_Name->text();
    item.meas = CBox_Meas->currentText();
    item.costText = Pantry::typedCostText(Edit_Cost->text());
    item.gmwtConv = Lbl_GmWt_Conv->text();
    item.factorText = Edit_Conv_Factor->text();
    item.memo = Memo->toPlainText();
    item.ndbNo = Edit_NDB_Num->text();
    item.ndbName = m_ndbName;
    item.values = m_working.values;
    item.id = m_working.id;
    item.version = m_working.version;
    return item;
}

void Tfrm_pantry_edit::Menu_Item_SaveClick() {
    if (!Check_Pantry_Item())
        return;
    const PantryItem item = itemFromControls();
    RowVersions::Stamp stamp;
    // A new item has no opened version to compare with, so the stamp stays as it is.
    if (!m_new)
        stamp.opened = item.version;
    QString why;
    bool saved = false;
    {
        // The block ends the wait cursor before a message or question appears.
        WaitCursor wait;
        saved = Pantry::save(m_mdb, m_new, m_loadedName, item, &why, &stamp);
    }
    // Conflicts with another station leave the user a choice; other failures are only reported,
    // and the dialog stays open with the edits.
    if (!saved && (stamp.conflict == RowVersions::Conflict::Changed ||
                   stamp.conflict == RowVersions::Conflict::Deleted)) {
        resolveConflict(stamp.conflict, why);
        return;
    }
    if (!saved) {
        Dialogs::error(this, tr("The pantry item could not be saved.\n") + why);
        return;
    }
    // The name may be changed for storing. It is written back so that Edit_Pantry_Item returns it,
    // and before the flag is cleared, because a changed text raises m_modified again.
    Edit_Name->setText(Pantry::nameForSave(item.name));
    m_modified = false;
    emit m_mdb.dataChanged();
    // Closes through accept() and not reject(), so no question about unsaved changes comes up.
    accept();
}

void Tfrm_pantry_edit::reloadStored(bool askFirst) {
    if (askFirst && m_modified &&
        !Dialogs::confirmDiscard(this,
                                 tr("Drop your changes and show the pantry item as stored?")))
        return;
    QString readError;
    // Looked up by id and not by name, because another station may have renamed the item;
    // m_loadedName is then brought in line below.
    const std::optional<PantryItem> stored = Pantry::loadById(m_mdb, m_working.id, &readError);
    // An item deleted meanwhile and a failed read get different messages. In both cases the
    // controls and the edits stay as they are.
    if (!stored) {
        Dialogs::error(this, readError.isEmpty()
                                 ? tr("The pantry item %1 no longer exists.").arg(m_loadedName)
                                 : readError);
        return;
    }
    // load() fills m_working before the grid is drawn from it, and the flag is cleared last
    // because these steps raise it.
    load(*stored);
    m_loadedName = stored->name;
    useUsdaLook(Pantry::isTiedToUsdaFood(stored->ndbNo));
    Fill_Nutrient_Grid();
    m_modified = false;
}

// A pantry item's name is what recipes find it by: no copy under another name.
void Tfrm_pantry_edit::resolveConflict(RowVersions::Conflict conflict, const QString& message) {
    switch (SaveConflict::ask(this, conflict, message, false)) {
    case ConflictChoice::Reload:
        reloadStored(false); // the user chose to drop their changes
        return;
    // The stored item is gone, so the edits are saved as a new one. With m_new set and no loaded
    // name the second attempt passes no opened version; if it fails its check, the dialog stays
    // open on a new item.
    case ConflictChoice::SaveAsNew:
        m_new = true;
        m_loadedName.clear();
        Menu_Item_SaveClick();
        return;
    // The edits stay on screen and nothing is saved.
    case ConflictChoice::SaveAsCopy:
    case ConflictChoice::Cancel:
        return;
    }
}

bool Tfrm_pantry_edit::confirmClose() {
    if (!m_modified)
        return true;
    if (!Dialogs::confirmDiscard(this, tr("Do you want to close without saving?")))
        return false;
    // Cleared once the user agrees, so a second call on the way out does not ask again.
    m_modified = false;
    return true;
}

void Tfrm_pantry_edit::reject() {
    // Declining leaves the dialog open and exec() running, with the edits intact.
    if (confirmClose())
        QDialog::reject();
}
