#pragma once

#include "ui/list_window.h"

class RunContext;
class ScreenRegistry;
class QGroupBox;
class QLineEdit;
class TMDB;
enum class PantryEditMode;

// The pantry list: every pantry item with its measure; find, new, edit,
// delete, export, and the source of drags into recipes.
class Tfrm_pantry_list : public ListWindow {
    Q_OBJECT
public:
    Tfrm_pantry_list(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    void Refresh_Pantry_Status();
    // Also for a pantry changed while this list does not exist.
    static void refillRecipeEditor(const ScreenRegistry& screens);
    void Edit_FindChange();
    void Menu_NewClick();
    void Menu_EditClick();
    void Menu_DeleteClick();
    // A new item saved elsewhere (the main window's New) joins the list.
    void addEntry(const QString& name);

    QGroupBox* GroupBox;
    QLineEdit* Edit_Find;

protected:
    void showEvent(QShowEvent* event) override;

private:
    RunContext& m_context;
    void loadList();
    void insertEntry(const QString& entry);
    QString editItem(PantryEditMode mode, const QString& name);
    bool m_readFailed = false;
};
