#pragma once

#include "ui/overview_window.h"

#include <optional>

class QAction;

// The overview of a recipe or a meal: the figures of what it was opened
// on, read again whenever the program saves a change (the window keeps its
// view and current cell), and the charts beside them when the user asks
// for them with View > Charts, a choice kept in the program's settings.
class DishOverviewWindow : public OverviewWindow {
    Q_OBJECT
public:
    DishOverviewWindow(TMDB& mdb, const QString& objectName, const QString& status,
                       QWidget* parent);

    // Draws the totals of the dish with that id under the caption and
    // shows the window, with the charts when they are switched on.
    void Open(const QString& caption, qint64 id, const Analysis_Type& totals);
    // Reads the shown dish again; false, with the window left as it was,
    // when it no longer exists or cannot be read.
    bool refresh();

    QAction* viewChartsAction;

    // Whether overviews open with their charts, as the user last chose.
    static bool chartsRemembered();
    static void rememberCharts(bool on);

protected:
    // The dish's name; none when no dish has the id.
    virtual std::optional<QString> dishName(qint64 id) = 0;
    virtual Analysis_Type dishTotals(qint64 id, QString* readFailure) = 0;
    virtual std::optional<DishCharts> dishCharts(qint64 id) = 0;

private:
    void chartsToggled(bool on);
    void followSave();
    void showChartsOf(qint64 id);

    qint64 m_id = -1;
};
