/*
 * Guards an editor's unsaved work. Watched fields report to fieldChanged, which sets m_altered
 * unless a Quiet is alive; confirmOpenAnother and confirmClose read that flag and ask before the
 * work is dropped. Every close request, Escape included, passes through closeEvent, where a
 * refusal keeps the window open.
 */
#include "ui/editor_window.h"

#include "ui/dialogs.h"
#include "ui/placement.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

EditorWindow::EditorWindow(const QString& objectName, const QString& recordKind, QWidget* parent)
    : QWidget(parent, Qt::Window), m_recordKind(recordKind) {
    setObjectName(objectName);
}

// Escape, when no field takes it (an open drop-down list does), closes the
// editor as its Close does, question included.
void EditorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool EditorWindow::confirmOpenAnother() {
    if (!isVisible()) {
        // Closing with the changes discarded leaves the flag set, so it is cleared here without a
        // second question.
        m_altered = false;
        return true;
    }
    if (m_altered &&
        !Dialogs::confirmDiscard(this, tr("Current %1 has been altered, do you want to "
                                          "continue without saving?")
                                           .arg(m_recordKind)))
        return false;
    m_altered = false;
    return true;
}

bool EditorWindow::confirmClose() {
    return !m_altered || Dialogs::confirmDiscard(this, tr("Do you want to close without saving?"));
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // The next record opens with its first columns in sight.
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
        view->horizontalScrollBar()->setValue(0);
}

void EditorWindow::showEvent(QShowEvent* event) {
    // Qt sets WA_Moved once a window has been given a position, and such a position is kept.
    if (!m_shownBefore && !testAttribute(Qt::WA_Moved))
        centreOnScreen(this);
    m_shownBefore = true;
    QWidget::showEvent(event);
}

void EditorWindow::fieldChanged() {
    // A count rather than a flag lets Quiet objects nest: with two alive, ending the inner one
    // leaves 1, still quiet.
    if (m_quiet == 0)
        m_altered = true;
}

// Other kinds of widget are not connected; their changes have to be reported through setAltered.
void EditorWindow::watchForChanges(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
        connect(line, &QLineEdit::textChanged, this, &EditorWindow::fieldChanged);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        connect(plain, &QPlainTextEdit::textChanged, this, &EditorWindow::fieldChanged);
}
