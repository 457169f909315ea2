#pragma once

#include "nutrition/dish_charts.h"
#include "nutrition/nutrient_catalogue.h"

#include <QWidget>

class FigureCellDelegate;
class NutrientViewMenu;
class TMDB;
class QStatusBar;
class QTableWidget;
class QHBoxLayout;
class QVBoxLayout;

// The frame of the recipe and meal overviews (and the food detail): one
// nutrient per row, label beside value, drawn from the window's own copy of
// a record so a view switch redraws without computing again.
class OverviewWindow : public QWidget {
    Q_OBJECT
public:
    OverviewWindow(TMDB& mdb, const QString& objectName, const QString& status, QWidget* parent,
                    bool withExport = true);

    // Copies the record, draws it under the caption and shows the window.
    void showRecord(const QString& caption, const Analysis_Type& record);
    void Draw();
    const Analysis_Type& Record() const { return m_record; }
    // The record drawn again in the same view, the current cell and the
    // scrolled place kept as far as the rows still reach.
    void redrawInPlace(const QString& caption, const Analysis_Type& record);
    // The charts beside the grid, which keeps its width: the window widens
    // by the charts' width when they appear, and narrows again when they
    // go. False when the charts module cannot be loaded.
    bool showCharts(const DishCharts& charts);
    void hideCharts();
    bool chartsShown() const;
    // The charts panel, once charts were shown (none without its module).
    QWidget* Charts() const { return m_charts; }

    QTableWidget* SGRid;
    QStatusBar* StatusBar1;
    NutrientViewMenu* View;

protected:
    TMDB& m_mdb;

    // The catalogue numbers drawn, in order: the view's set.
    virtual QList<int> shownNutrients() const;
    QVBoxLayout* bodyLayout() const { return m_body; }

private:
    Analysis_Type m_record;
    QVBoxLayout* m_body;
    FigureCellDelegate* m_cells;
    QHBoxLayout* m_row;
    QWidget* m_charts = nullptr;
};
