/*
 * Shows the conversions of one measurement and lets the user add and delete them.
 * Show_Meas_Conversions sets the name, and showStored then reads the version into m_stamp and
 * fills the list. Add and delete pass that stamp to Conversions, which refuses the change if the
 * measurement was saved or deleted elsewhere. After a success the saved version becomes the opened
 * one and dataChanged is emitted; after a conflict the stored state is shown again.
 */
#include "measures/frm_meas_conv.h"

#include "data/tmdb.h"
#include "measures/conversions.h"
#include "ui/dialogs.h"
#include "ui/elsewhere_notice.h"
#include "ui/entry_launchers.h"
#include "ui/figure_cells.h"
#include "ui/grid_setup.h"
#include "ui/key_filter.h"
#include "ui/list_window.h"
#include "ui/menu_actions.h"
#include "ui/palette.h"
#include "ui/screen_names.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

namespace {
// Marked for the translation template; the list's placeholder, told apart by its text.
const char* const kNone = QT_TRANSLATE_NOOP("Tfrm_meas_conv", "- none -");
} // namespace

Tfrm_meas_conv::Tfrm_meas_conv(TMDB& mdb, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mdb(mdb) {
    setObjectName(ScreenName::frm_meas_conv);
    resize(260, 320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* item = addNamedMenu(menuBar, QStringLiteral("menu_item"), tr("Item"));
    addMenuAction(item, QStringLiteral("menu_delete"), tr("Delete"), this,
                  &Tfrm_meas_conv::menu_deleteClick);
    menu_add = addMenuAction(item, QStringLiteral("menu_add"), tr("Add"), this,
                             &Tfrm_meas_conv::menu_addClick);
    addMenuAction(menuBar, QStringLiteral("menu_exit"), tr("Close"), this, &QWidget::close);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    addMenuAction(PopupMenu, QStringLiteral("popup_delete"), tr("Delete"), this,
                  &Tfrm_meas_conv::menu_deleteClick);
    popup_add = addMenuAction(PopupMenu, QStringLiteral("popup_add"), tr("Add"), this,
                              &Tfrm_meas_conv::menu_addClick);
    // The menu and the popup each have an Add action for the same panel; menu_addClick keeps both
    // check marks equal to its visibility.
    for (QAction* add : {menu_add, popup_add})
        add->setCheckable(true);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setToolTip(tr("Right mouse click for Popup Menu"));
    ListBox->setUniformItemSizes(true);
    Palette::setBackground(ListBox, Palette::kCream);
    // setItemDelegate takes no ownership, so the list is made the delegate's parent to have it
    // deleted along with the list.
    m_cells = new FigureCellDelegate(FigureScheme::Highlight, ListBox);
    m_cells->setFigureColumn(0);
    ListBox->setItemDelegate(m_cells);
    layout->addWidget(ListBox, 1);

    GroupBox = new QGroupBox(this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    auto* add = new QHBoxLayout(GroupBox);
    Edit_Factor = new QLineEdit(GroupBox);
    Edit_Factor->setObjectName(QStringLiteral("Edit_Factor"));
    Edit_Factor->setToolTip(tr("Double click to launch keypad"));
    installKeyFilter(Edit_Factor, KeyRule::ConvFactorValue);
    installKeypadLauncher(Edit_Factor, {false, true, true});
    ComboBox = new QComboBox(GroupBox);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setToolTip(tr("Select measurement"));
    ComboBox->setMaxVisibleItems(20);
    btn_add = new QPushButton(tr("Add"), GroupBox);
    btn_add->setObjectName(QStringLiteral("btn_add"));
    connect(btn_add, &QPushButton::clicked, this, &Tfrm_meas_conv::btn_addClick);
    add->addWidget(Edit_Factor);
    add->addWidget(ComboBox, 1);
    add->addWidget(btn_add);
    // Starts hidden, in line with the unchecked Add actions.
    GroupBox->hide();
    layout->addWidget(GroupBox);
    // Has to be created before the notice, which is given the status bar.
    StatusBar = addStatusBar(this, layout);
    // The shown conversions are the only thing reloaded: a typed factor stays.
    m_notice = new ElsewhereNotice(
        m_mdb, StatusBar,
        [this] {
            // Runs at each query of the notice and reads m_name and m_stamp afresh, so one notice
            // serves whatever measurement is shown. The last value tells a real opened version
            // from the 0 that stands in for none.
            return ElsewhereNotice::Versions{Conversions::versionOf(m_mdb, m_name),
                                             m_stamp.opened.value_or(0),
                                             m_stamp.opened.has_value()};
        },
        [this] { showStored(); });
}

void Tfrm_meas_conv::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu->popup(event->globalPos());
}

// Can be called again for another measurement while the window is open. The name must be set
// before showStored, which reads by it.
void Tfrm_meas_conv::Show_Meas_Conversions(const QString& name, const QStringList& targets) {
    m_name = name;
    const QString caption = QStringLiteral(" 1 ") + name + QStringLiteral(" = ");
    setWindowTitle(caption);
    GroupBox->setTitle(caption);
    ComboBox->clear();
    ComboBox->addItems(targets);
    // Filling an empty combo box selects its first item. Clearing the selection leaves the target
    // blank, so Add refuses until one is chosen.
    ComboBox->setCurrentIndex(-1);
    showStored();
    if (!isVisible())
        show();
}

void Tfrm_meas_conv::Fill_Conv_List() {
    const SqlFailureWatch watch(m_mdb.ADO_MAIN);
    const QStringList entries = Conversions::entries(m_mdb, m_name);
    // Cleared before the failure test, so a failed read leaves an empty list rather than the
    // previous entries.
    ListBox->clear();
    if (watch.failed()) { // never " -none- " for conversions that could not be read
        StatusBar->showMessage(watch.readFailureText());
        return;
    }
    ListBox->addItems(entries.isEmpty() ? QStringList{tr(kNone)} : entries);
    ListBox->setCurrentRow(0);
    // Counts the entries, not the list's rows, so the placeholder shows as 0 items.
    StatusBar->showMessage(tr(" %1 items").arg(entries.size()));
    m_cells->updateAlignment(ListBox->model(), ListBox->font());
}

void Tfrm_meas_conv::menu_addClick() {
    const bool open = !GroupBox->isVisible();
    // A click toggles only the action that was used, so both are set here. setChecked does not
    // emit triggered and so can't call this slot again.
    menu_add->setChecked(open);
    popup_add->setChecked(open);
    GroupBox->setVisible(open);
}

void Tfrm_meas_conv::showStored() {
    // The version is read before the entries. If another save falls between the two reads, the
    // list is newer than the stamp and the next change is refused, not written over unseen data.
    m_stamp = RowVersions::Stamp{Conversions::versionOf(m_mdb, m_name)};
    m_notice->dismiss();
    Fill_Conv_List();
}

void Tfrm_meas_conv::btn_addClick() {
    const QString problem = Conversions::Add(m_mdb, m_name, Edit_Factor->text(),
                                             ComboBox->currentText(), &m_stamp);
    if (!problem.isEmpty()) {
        // The typed factor and target stay, to add again over what is stored now.
        Dialogs::error(this, problem);
        // A conflict needs the new version, or each further try would be refused as well. After
        // other problems, such as a blank factor, list and stamp stay as they are.
        if (m_stamp.conflict != RowVersions::Conflict::None)
            showStored();
        return;
    }
    ComboBox->setCurrentIndex(-1);
    Edit_Factor->clear();
    // Without this, the window's next change would conflict with its own last save. It is set
    // before dataChanged, so listeners that compare versions find the new one.
    m_stamp.opened = m_stamp.saved;
    emit m_mdb.dataChanged();
    Fill_Conv_List();
}

void Tfrm_meas_conv::menu_deleteClick() {
    const QListWidgetItem* selected = ListBox->currentItem();
    if (!selected || selected->text() == tr(kNone))
        return; // nothing to delete
    // A copy, as refilling the list deletes its items.
    const QString entry = selected->text();
    // Cuts at the first blank only: in "3.000000 fluid ounce" it is at index 8, and the rest from
    // 9 on is "fluid ounce", its own blank kept.
    const QString target = entry.mid(entry.indexOf(QLatin1Char(' ')) + 1).trimmed();
    if (!Dialogs::confirm(this, tr("Delete: ") + target))
        return;
    const QString problem = Conversions::remove(m_mdb, m_name, target, &m_stamp);
    if (problem.isEmpty()) {
        m_stamp.opened = m_stamp.saved;
        emit m_mdb.dataChanged();
        Fill_Conv_List();
        return;
    }
    Dialogs::error(this, problem);
    // Reloads after any failure, conflict or not, so the list and the stamp match what is stored
    // before the next try.
    showStored();
}
