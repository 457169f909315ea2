#pragma once

#include "meals/recipe_collection.h"
#include "ui/list_window.h"

class TMDB;

// What tells the meal list and the group list apart.
struct Collection_List_Texts {
    QString objectName;   // "frm_meal_list"
    QString caption;      // "Meals"
    QString editorName;   // "frm_meal_edit"
    QString analysisName; // "frm_meal_analysis"
    QString overviewName; // "frm_meal_overview"; empty: no overview
    QString hint;
    QString popupAnalysis; // the pop-up's analysis menu title
    bool refillOnShow;
};

// The list of a collection kind: every name, New, Edit, Delete, the
// analyses, Export and Close.
class Tfrm_collection_list : public List_Window {
    Q_OBJECT
public:
    Tfrm_collection_list(TMDB& mdb, const Collection_Kind& kind, const Collection_List_Texts& texts,
                         QWidget* parent);

    // Refills, keeping the selected position; with a name, selects that
    // name (ignoring case) afterwards.
    void Refresh_List(const QString& select = QString());
    void Menu_NewClick();
    void Menu_EditClick();
    void Menu_DeleteClick();
    void Menu_DetailClick();
    void Menu_OverviewClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString selectedId();
    const Collection_Kind& m_kind;
    Collection_List_Texts m_texts;
};
