#pragma once

#include "meals/recipe_collection.h"
#include "ui/list_window.h"

class RunContext;
class TMDB;

// What tells the meal list and the group list apart.
struct CollectionListTexts {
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
class CollectionListWindow : public ListWindow {
    Q_OBJECT
public:
    CollectionListWindow(RunContext& context, TMDB& mdb, const CollectionKind& kind,
                         const CollectionListTexts& texts, QWidget* parent);

    // Refills, keeping the selected position; with a name, selects that
    // name (ignoring case) afterwards.
    void refreshList(const QString& select = QString());
    void Menu_NewClick();
    void Menu_EditClick();
    void Menu_DeleteClick();
    void menuDetailClick();
    void menuOverviewClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    RunContext& m_context;
    QString selectedId();
    const CollectionKind& m_kind;
    CollectionListTexts m_texts;
};
