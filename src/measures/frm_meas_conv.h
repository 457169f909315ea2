#pragma once

#include "data/row_versions.h"

#include <QWidget>

class ElsewhereNotice;
class FigureCellDelegate;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class TMDB;

// The conversions of one measurement: list, add and delete.
class Tfrm_meas_conv : public QWidget {
    Q_OBJECT
public:
    Tfrm_meas_conv(TMDB& mdb, QWidget* parent = nullptr);

    // Shows the measurement's conversions; targets offered are the entries
    // the measurement list shows.
    void Show_Meas_Conversions(const QString& name, const QStringList& targets);
    void Fill_Conv_List();
    void menu_addClick();
    void btn_addClick();
    void menu_deleteClick();
    QString measurement() const { return m_name; }

    QListWidget* ListBox;
    QGroupBox* GroupBox;
    QLineEdit* Edit_Factor;
    QComboBox* ComboBox;
    QPushButton* btn_add;
    QStatusBar* StatusBar;
    QAction* menu_add;
    QAction* popup_add;
    QMenu* PopupMenu;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The shown conversions are now the stored ones, at their version.
    void showStored();

    TMDB& m_mdb;
    QString m_name;
    // The measurement's version when its conversions were last shown.
    RowVersions::Stamp m_stamp;
    ElsewhereNotice* m_notice = nullptr;
    FigureCellDelegate* m_cells;
};
