#pragma once

#include "meals/recipe_collection.h"
#include "ui/editor_window.h"

class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QTableWidget;
class TMDB;

// What tells the meal editor and the group editor apart.
struct Collection_Editor_Texts {
    QString objectName; // "frm_meal_edit"
    QString listName;   // the list window refreshed after a save
    QString newCaption; // "New Meal"
    QString caption;    // "Meal"
    QString nameHint;
    QString gridHint;
    QString memoHint;
    bool keyPressAlters; // meals: any key typed into the name marks the meal altered
    bool showClearsAltered;
};

// The editor of a named, ordered collection of recipes: name, notes and up
// to 50 recipes dropped from the recipe list, moved and removed.
class Tfrm_collection_edit : public Editor_Window {
    Q_OBJECT
public:
    Tfrm_collection_edit(TMDB& mdb, const Collection_Kind& kind,
                         const Collection_Editor_Texts& texts, QWidget* parent);

    // New (id empty) or the stored one with that id. An altered editor on
    // screen asks first; No saves the current one, then the open goes on.
    void Open_Editor(const QString& id);
    bool Menu_SaveClick();
    void Menu_MoveUpClick();
    void Menu_MoveDownClick();
    void Menu_RemoveClick();
    // A recipe dropped from the recipe list (its name as listed).
    void Drop_Recipe(const QString& name);
    const Member_List& Members() const { return m_rows; }

    QLineEdit* Edit_Name = nullptr;
    QTableWidget* SGrid = nullptr; // made after the name field, whose events come first
    QPlainTextEdit* Memo;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();
    void showRow(int row);
    void moveRow(bool up);
    void showCount();
    void setCurrentRow(int row);

    TMDB& m_mdb;
    const Collection_Kind& m_kind;
    Collection_Editor_Texts m_texts;
    Member_List m_rows;
    qint64 m_id = 0;
    bool m_new = true;
    QString m_nameAtOpening;
};
