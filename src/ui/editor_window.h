#pragma once

#include <QWidget>
#include <functional>

class SqlDatabase;

// The frame every record editor shares (recipe, meal, group): the altered
// flag, the two questions before unsaved work is dropped, and saving a
// record with its member rows as one transaction.
class Editor_Window : public QWidget {
    Q_OBJECT
public:
    // recordKind names the record in the questions: "recipe", "meal", "group".
    Editor_Window(const QString& objectName, const QString& recordKind, QWidget* parent);

    bool Altered() const { return m_altered; }
    void Set_Altered(bool altered = true) { m_altered = altered; }

    // Before another record is opened: an editor that is not on screen drops
    // its flag; an altered one on screen asks "Current <kind> has been
    // altered, do you want to continue without saving?". True to go on (the
    // flag is then cleared), false to keep the current record.
    bool Confirm_Open_Another();
    // Closing: an altered editor asks "Do you want to close without saving?".
    bool Confirm_Close();

    // Runs the writes in one transaction: all or nothing. False (nothing
    // written) when they fail or the transaction cannot start or commit.
    static bool Save_All_Or_Nothing(SqlDatabase& db, const std::function<bool()>& writes);

protected:
    // Every edit of the field marks the record altered.
    void Watch_For_Changes(QWidget* field);
    // Close box and menu "Close": asks when altered, then hides (contents kept).
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_recordKind;
    bool m_altered = false;
};
