#pragma once

#include "nutrition/figure_table.h"

#include <QWidget>

class FigureCellDelegate;
class TMDB;
class NutrientViewMenu;
class QMenu;
class QStatusBar;
class QTableWidget;

// The frame of the recipe, meal and group analyses: a figure grid with its
// header row and label column, the View menu, Export and Close; each fill
// sets the figures aligned on their points, the stored column widths, the
// height (rows x 17 + 124), the status " n items" and the current row.
class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    AnalysisWindow(TMDB& mdb, const QString& objectName, QWidget* parent);

    // Fills the grid again for what the window shows, in its current view;
    // false, with the grid left as it was, when that no longer exists.
    bool Fill();
    // Fills again as the figures stand now, keeping the current cell and
    // the scrolled place as far as the grid still reaches.
    bool refresh();
    QList<int> shownNutrients() const;

    QTableWidget* SGrid;
    QStatusBar* StatusBar;
    NutrientViewMenu* View;

protected:
    TMDB& m_mdb;

    // Fills the grid and brings the window up; false, after telling the user
    // the gone message, when what it would show no longer exists.
    bool showFilled(const QString& gone);
    // The figures of what the window shows, for the nutrient set; none when
    // it no longer exists.
    virtual std::optional<FigureTable> Compute(const QList<int>& nutrients) = 0;
    // The Export menu, where a window adds its own commands at the end.
    QMenu* exportMenu() const { return m_exportMenu; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void followSave();

    QMenu* m_exportMenu = nullptr;
    void showTable(const FigureTable& table);

    FigureCellDelegate* m_cells;
    QString m_readFailure; // of the last fill
};
