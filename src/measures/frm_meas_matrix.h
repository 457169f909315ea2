#pragma once

#include <QWidget>

class FigureCellDelegate;
class QAction;
class QTableWidget;
class TMDB;

// The conversion table: every stored conversion as "start with", "multiply
// by", "to get", for all measurements or those on My List.
class Tfrm_meas_matrix : public QWidget {
    Q_OBJECT
public:
    Tfrm_meas_matrix(TMDB& mdb, QWidget* parent = nullptr);

    void Fill_Conv_Table();
    void Menu_Display_MineClick();
    void Menu_Display_AllClick();

    QTableWidget* SGrid;
    QAction* Menu_Display_Mine;
    QAction* Menu_Display_All;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMDB& m_mdb;
    FigureCellDelegate* m_cells;
};
