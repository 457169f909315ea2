/*
 * Lets the user tick which measurements belong to their own list and saves the ticks together.
 * Showing the window loads the entries, edits set a changed flag, and closing asks for
 * confirmation while that flag is set. A failed load is remembered, and it blocks saving for as
 * long as it stands.
 */
#include "measures/frm_pref_meas.h"

#include "data/tmdb.h"
#include "measures/conversions.h"
#include "ui/dialogs.h"
#include "ui/menu_actions.h"
#include "ui/palette.h"
#include "ui/screen_names.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

Tfrm_pref_meas::Tfrm_pref_meas(TMDB& mdb, QWidget* parent) : QWidget(parent, Qt::Tool), m_mdb(mdb) {
    setObjectName(ScreenName::kPreferredMeasures);
    setWindowTitle(tr("My Measurement List"));
    // Opened from the main menu as a modal window, freed when it closes.
    setWindowModality(Qt::ApplicationModal);
    // An accepted close frees the window, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(220, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* item = addNamedMenu(menuBar, QStringLiteral("menuItem"), tr("Item"));
    addMenuAction(item, QStringLiteral("Menu_Save"), tr("Save"), this,
                  &Tfrm_pref_meas::Menu_SaveClick);
    addMenuAction(item, QStringLiteral("Menu_Select_All"), tr("Select All"), this,
                  &Tfrm_pref_meas::Menu_Select_AllClick);
    addMenuAction(item, QStringLiteral("Menu_Unselect_All"), tr("Unselect All"), this,
                  &Tfrm_pref_meas::Menu_Unselect_AllClick);
    addMenuAction(menuBar, QStringLiteral("Menu_Exit"), tr("Close"), this,
                  &QWidget::close);
    LBox = new QListWidget(this);
    LBox->setObjectName(QStringLiteral("LBox"));
    LBox->setToolTip(
        tr("Select the measurment to be displayed on the PickList and  drop down boxes."));
    Palette::setBackground(LBox, Palette::kCream);
    // Any click in the list counts, even one that only selects.
    connect(LBox, &QListWidget::itemChanged, this, [this] { m_changed = true; });
    connect(LBox, &QListWidget::itemClicked, this, [this] { m_changed = true; });
    layout->addWidget(LBox);
}

void Tfrm_pref_meas::showEvent(QShowEvent* event) {
    // Loaded before the base class handles the event, so a read error is reported first.
    load();
    QWidget::showEvent(event);
}

void Tfrm_pref_meas::load() {
    // Setting the check states would otherwise send itemChanged and mark the list as changed while
    // it is only being loaded.
    const QSignalBlocker quiet(LBox);
    LBox->clear();
    const SqlFailureWatch watch(m_mdb.ADO_MAIN);
    const auto flags = Conversions::myListFlags(m_mdb);
    // The text is kept beyond this call because Menu_SaveClick tests it. A later load that
    // succeeds clears it.
    m_readFailure = watch.readFailureText();
    if (!m_readFailure.isEmpty()) { // nothing shown, so nothing half-read can be saved
        Dialogs::error(this, m_readFailure);
        m_changed = false;
        return;
    }
    for (const auto& flag : flags) {
        auto* entry = new QListWidgetItem(flag.first, LBox);
        // The user-checkable flag is what lets a click on the box change the tick.
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(flag.second ? Qt::Checked : Qt::Unchecked);
    }
    LBox->setCurrentRow(0);
    m_changed = false;
}

// Ticks or clears the whole list for the two menu commands.
void Tfrm_pref_meas::checkAll(bool checked) {
    for (int i = 0; i < LBox->count(); ++i)
        LBox->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // An item that already has the wanted state sends no itemChanged, so the flag is set here and
    // the command counts as a change even when no tick moved.
    m_changed = true;
}

void Tfrm_pref_meas::Menu_SaveClick() {
    if (!m_readFailure.isEmpty()) {
        Dialogs::error(this, m_readFailure);
        return;
    }
    // Both ticked and unticked entries are passed on, in list order, each with its state.
    QList<QPair<QString, bool>> flags;
    for (int i = 0; i < LBox->count(); ++i)
        flags.append({LBox->item(i)->text(), LBox->item(i)->checkState() == Qt::Checked});
    if (!Conversions::saveMyList(m_mdb, flags)) {
        Dialogs::error(this, tr("My Measurement List could not be saved.\n") +
                                 m_mdb.ADO_MAIN.lastError());
        // The changed flag is left as it was, so closing after a failed save still asks.
        return;
    }
    m_changed = false;
}

void Tfrm_pref_meas::closeEvent(QCloseEvent* event) {
    if (m_changed &&
        !Dialogs::confirmDiscard(this, tr("Do you want to close without saving?"))) {
        // Ignoring the event keeps the window open with its ticks intact.
        event->ignore();
        return;
    }
    event->accept();
}
