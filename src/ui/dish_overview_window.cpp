/*
 * Shows the totals of one stored dish, with optional charts, and keeps them current while the
 * window is visible. The caller hands open the first figures; refresh reads later ones itself
 * through dishName, dishTotals and dishCharts, which a derived class supplies. m_id ties these
 * together: open sets it, and later refreshes and chart toggles read whichever dish it names. The
 * chart choice lives in the program's settings, so it outlasts the window.
 */
#include "ui/dish_overview_window.h"

#include "data/tmdb.h"
#include "ui/dialogs.h"
#include "ui/menu_actions.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace {
const QString kChartsKey = QStringLiteral("Overview/Charts");
} // namespace

bool DishOverviewWindow::chartsRemembered() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    // Until a choice has been stored, the answer is false and overviews open without charts.
    return settings.value(kChartsKey, false).toBool();
}

void DishOverviewWindow::rememberCharts(bool on) {
    QSettings settings(QStringLiteral("Norvane"), QStringLiteral("Norvane Nutrient Calculator"));
    settings.setValue(kChartsKey, on);
}

DishOverviewWindow::DishOverviewWindow(TMDB& mdb, const QString& objectName, const QString& status,
                                       QWidget* parent)
    : OverviewWindow(mdb, objectName, status, parent) {
    // A command of our own: at the end of the View menu, after a separator.
    auto* view = findChild<QMenu*>(QStringLiteral("menuView"));
    // The menu is looked up by object name, so the base constructor must already have built it
    // under menuView.
    view->addSeparator();
    viewChartsAction = addMenuAction(view, QStringLiteral("menuViewCharts"), tr("Charts"), this,
                                     &DishOverviewWindow::chartsToggled);
    viewChartsAction->setCheckable(true);
    connect(&m_mdb, &TMDB::dataChanged, this, &DishOverviewWindow::followSave);
}

void DishOverviewWindow::open(const QString& caption, qint64 id, const Analysis_Type& totals) {
    m_id = id;
    const bool charts = chartsRemembered();
    viewChartsAction->setChecked(charts);
    if (charts)
        showChartsOf(id);
    else
        hideCharts();
    showRecord(caption, totals);
}

bool DishOverviewWindow::refresh() {
    const std::optional<QString> name = dishName(m_id);
    // A dish that is gone ends the refresh without a message, and the old figures stay on screen.
    if (!name)
        return false;
    QString readFailure;
    const Analysis_Type totals = dishTotals(m_id, &readFailure);
    if (!readFailure.isEmpty()) { // no figures from a part of the records
        Dialogs::error(this, readFailure);
        return false;
    }
    redrawInPlace(*name, totals);
    // Charts are read again only while they show, after the totals have been redrawn.
    if (chartsShown())
        showChartsOf(m_id);
    return true;
}

void DishOverviewWindow::showChartsOf(qint64 id) {
    const std::optional<DishCharts> charts = dishCharts(id);
    // Having no charts to show, or showCharts declining them, takes the tick off the menu entry so
    // it matches the window.
    if (!charts || !showCharts(*charts))
        viewChartsAction->setChecked(false);
}

void DishOverviewWindow::chartsToggled(bool on) {
    rememberCharts(on);
    if (on)
        showChartsOf(m_id);
    else
        hideCharts();
}

// A hidden overview is drawn afresh by its next Open.
void DishOverviewWindow::followSave() {
    if (isVisible())
        refresh();
}
