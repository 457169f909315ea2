#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QListWidget;
class QMenu;
class QStatusBar;

// The measurement list: see, create, clone and delete measurements.
class Tfrm_meas_list : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_meas_list(QWidget* parent = nullptr);

    // The entries as shown; other screens offer them as their measures.
    QStringList Entries() const;
    QString Selected() const;

    void Fill_Meas_List();
    void Menu_NewClick();
    void Menu_CloneClick();
    void Menu_DeleteClick();
    void Menu_ConversionClick();
    void Menu_Display_MineClick();
    void Menu_Display_AllClick();
    void ListBoxClick();

    QListWidget* ListBox;
    QStatusBar* StatusBar;
    QMenu* Popup_Menu;
    QAction* Menu_Display_Mine;
    QAction* Menu_Display_All;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString askName(const QString& caption, const QString& prompt);
    void select(const QString& name);
    void showCount();
    void refreshConversions();
    void addItemCommands(QMenu* menu, const QString& namePrefix);
    QAction* addAction(QMenu* menu, const QString& name, const QString& text,
                       void (Tfrm_meas_list::*handler)());
};

// Cleared when the window goes with its owner.
extern QPointer<Tfrm_meas_list> frm_meas_list;
