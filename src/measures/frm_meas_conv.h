#pragma once

#include <QWidget>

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
    QString Measurement() const { return m_name; }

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
    TMDB& m_mdb;
    QString m_name;
    FigureCellDelegate* m_cells;
};
