#pragma once

#include "ui/list_window.h"

class RunContext;
class TMDB;
enum class RecipeEditorMode;

// The recipe list: every recipe by name; new, edit, clone, delete, export,
// and the source of drags into meals and groups.
class Tfrm_rcpe_list : public ListWindow {
    Q_OBJECT
public:
    Tfrm_rcpe_list(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    // Refills the list; the selected position is kept, not the name.
    void Refresh_Recipe_List();
    // The saved recipe's entry (its name at opening, empty for a new one).
    void recipeSaved(const QString& oldName, const QString& newName);
    void Menu_NewClick();
    void Menu_EditClick();
    void Menu_CloneClick();
    void Menu_DeleteClick();
    void menuDetailClick();
    void menuOverviewClick();

    QAction* menuDetail;
    QAction* menuOverview;

private:
    RunContext& m_context;
    void openEditor(RecipeEditorMode mode);
};
