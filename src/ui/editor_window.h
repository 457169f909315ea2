#pragma once

#include <QWidget>

// The frame every record editor shares (recipe, meal, group): the altered
// flag and the two questions before unsaved work is dropped; the records
// themselves are saved by the core, each in one transaction.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    // recordKind names the record in the questions: "recipe", "meal", "group".
    EditorWindow(const QString& objectName, const QString& recordKind, QWidget* parent);

    bool Altered() const { return m_altered; }
    void setAltered(bool altered = true) { m_altered = altered; }

    // Before another record is opened: an editor that is not on screen drops
    // its flag; an altered one on screen asks "Current <kind> has been
    // altered, do you want to continue without saving?". True to go on (the
    // flag is then cleared), false to keep the current record.
    bool confirmOpenAnother();
    // Closing: an altered editor asks "Do you want to close without saving?".
    bool confirmClose();

protected:
    // Every change of the field's text marks the record altered, unless the
    // editor itself is filling it (see Quiet).
    void watchForChanges(QWidget* field);
    // While one lives, the editor's own writes into watched fields (clearing,
    // loading) leave the altered flag alone.
    class Quiet {
    public:
        explicit Quiet(EditorWindow& editor) : m_editor(editor) { ++m_editor.m_quiet; }
        ~Quiet() { --m_editor.m_quiet; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        EditorWindow& m_editor;
    };
    // Close box and menu "Close": asks when altered, then hides (contents kept).
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The first time on screen, an editor no layout has placed opens centred
    // on the main window's screen, whole, not where the window manager finds
    // room (which may be partly below the screen's edge).
    void showEvent(QShowEvent* event) override;

private:
    void fieldChanged();

    QString m_recordKind;
    bool m_altered = false;
    bool m_shownBefore = false;
    int m_quiet = 0;
};
