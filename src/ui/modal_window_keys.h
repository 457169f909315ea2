#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// The program's keys for help and quitting (F1, Ctrl+Q) belong to the main
// window, and a modal window blocks them. Installed on the application, this
// gives each of the program's modal windows the same keys as it shows: help
// runs the main window's command over it; quitting first closes the modal
// windows, topmost first, each with its own question (one kept open ends
// it), then runs Exit with its questions. The toolkit's own boxes (messages,
// progress, files) are answered first and get neither.
class ModalWindowKeys : public QObject {
public:
    ModalWindowKeys(QAction* help, QAction* quit, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveKeys(QWidget* window);
    void quit();

    QPointer<QAction> m_help;
    QPointer<QAction> m_quit;
};
