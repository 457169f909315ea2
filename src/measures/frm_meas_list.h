#pragma once

#include "ui/list_window.h"

class RunContext;
class QAction;
class TMDB;

// The measurement list: see, create, clone and delete measurements.
class Tfrm_meas_list : public ListWindow {
    Q_OBJECT
public:
    Tfrm_meas_list(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    void Fill_Meas_List();
    void Menu_NewClick();
    void Menu_CloneClick();
    void Menu_DeleteClick();
    void Menu_ConversionClick();
    void Menu_Display_MineClick();
    void Menu_Display_AllClick();
    void ListBoxClick();
    // Stores the missing reverse of every conversion and lists what it added.
    void addReverseConversions();

    // These two ticks are the display mode: the handlers leave exactly one set.
    QAction* Menu_Display_Mine;
    QAction* Menu_Display_All;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    RunContext& m_context;
    void reportSaveFailure(const QString& nameProblem);
    QString askName(const QString& caption, const QString& prompt);
    void refreshConversions();
};
