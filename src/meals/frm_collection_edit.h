#pragma once

#include "meals/recipe_collection.h"
#include "ui/editor_window.h"

class RunContext;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class ElsewhereNotice;
class QTableWidget;
class TMDB;

// What tells the meal editor and the group editor apart.
struct CollectionEditorTexts {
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
class CollectionEditWindow : public EditorWindow {
    Q_OBJECT
public:
    CollectionEditWindow(RunContext& context, TMDB& mdb, const CollectionKind& kind,
                         const CollectionEditorTexts& texts, QWidget* parent);

    // New (id empty) or the stored one with that id. An altered editor on
    // screen asks first; No saves the current one, then the open goes on.
    void openEditor(const QString& id);
    bool Menu_SaveClick();
    void menuMoveUpClick();
    void menuMoveDownClick();
    void menuRemoveClick();
    // A recipe dropped from the recipe list (its name as listed).
    void dropRecipe(const QString& name);
    const MemberList& members() const { return m_rows; }

    QLineEdit* Edit_Name = nullptr;
    QTableWidget* SGrid = nullptr; // made after the name field, whose events come first
    QPlainTextEdit* Memo;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RunContext& m_context;
    void clear();
    void showRow(int row);
    void moveRow(bool up);
    void showCount();
    void setCurrentRow(int row);
    void showRecord(const CollectionRecord& record);
    // Saves under the name (as a new one, or over the stored one at the
    // version it was opened at); on a conflict asks what to do.
    bool store(const QString& name, bool asNew);
    bool resolveConflict(RowVersions::Conflict conflict, const QString& message,
                         const QString& name);
    // Shows the record as stored now; askFirst: unsaved edits are dropped
    // only when the user agrees.
    void reloadStored(bool askFirst);
    // The stored record, or none after telling the user why.
    std::optional<CollectionRecord> loadOrSay(qint64 id);

    TMDB& m_mdb;
    const CollectionKind& m_kind;
    CollectionEditorTexts m_texts;
    MemberList m_rows;
    qint64 m_id = 0;
    qint64 m_version = 0; // the stored row's version when it was read or saved
    bool m_new = true;
    QString m_nameAtOpening;
    ElsewhereNotice* m_notice = nullptr;
};
