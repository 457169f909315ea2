#include "ui/modal_window_keys.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

const QString kHelpKeyName = QStringLiteral("modalHelpKey");
const QString kQuitKeyName = QStringLiteral("modalQuitKey");

// A box of the toolkit asks one thing and is answered before anything else.
bool isToolkitBox(const QObject* window) {
    for (const char* type : {"QMessageBox", "QProgressDialog", "QFileDialog", "QInputDialog",
                             "QColorDialog", "QFontDialog", "QAbstractPrintDialog",
                             "QPageSetupDialog", "QPrintPreviewDialog", "QErrorMessage"})
        if (window->inherits(type))
            return true;
    return false;
}

} // namespace

ModalWindowKeys::ModalWindowKeys(QAction* help, QAction* quit, QObject* parent)
    : QObject(parent), m_help(help), m_quit(quit) {}

bool ModalWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !isToolkitBox(widget))
            giveKeys(widget);
    }
    return false;
}

// A window shown modal once may show again without (Getting Started): its
// keys then yield to the main window's own, which would otherwise clash.
void ModalWindowKeys::giveKeys(QWidget* window) {
    const bool modal = window->windowModality() == Qt::ApplicationModal;
    auto* help = window->findChild<QAction*>(kHelpKeyName, Qt::FindDirectChildrenOnly);
    auto* quit = window->findChild<QAction*>(kQuitKeyName, Qt::FindDirectChildrenOnly);
    if (!help && !modal)
        return;
    if (!help) {
        help = new QAction(window);
        help->setObjectName(kHelpKeyName);
        connect(help, &QAction::triggered, this, [this] {
            if (m_help)
                m_help->trigger();
        });
        quit = new QAction(window);
        quit->setObjectName(kQuitKeyName);
        connect(quit, &QAction::triggered, this, &ModalWindowKeys::quit);
        window->addAction(help);
        window->addAction(quit);
    }
    // The main window's keys as they are now, whatever the desktop's scheme.
    help->setShortcuts(m_help ? m_help->shortcuts() : QList<QKeySequence>());
    quit->setShortcuts(m_quit ? m_quit->shortcuts() : QList<QKeySequence>());
    help->setEnabled(modal);
    quit->setEnabled(modal);
}

void ModalWindowKeys::quit() {
    QList<QWidget*> closed;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (closed.contains(modal))
            return; // it would not go: nothing more is closed
        closed << modal;
        modal->close();
        if (modal->isVisible())
            return; // kept open by its own question
    }
    if (m_quit)
        m_quit->trigger();
}
