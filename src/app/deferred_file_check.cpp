/*
 * Waits for the window's first paint, then has a worker thread check the files and reports damage
 * as a signal in this object's own thread. The path runs from eventFilter through a zero timer to
 * start, which makes the thread once.
 */
#include "app/deferred_file_check.h"

#include "data/tmdb.h"

#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

DeferredFileCheck::DeferredFileCheck(QWidget* window, const QString& folder,
                                     const QString& password)
    : DeferredFileCheck(window, folder, std::make_shared<DbKeys>(password)) {}

DeferredFileCheck::DeferredFileCheck(QWidget* window, const QString& folder,
                                     std::shared_ptr<DbKeys> keys)
    : QObject(window), m_folder(folder),
      m_keys(std::move(keys)) {
    window->installEventFilter(this);
}

DeferredFileCheck::~DeferredFileCheck() {
    // The worker uses this object to post its answer, and the thread is its child, so neither may
    // go while the check runs.
    waitUntilChecked(); // a check still reading the files ends first
}

void DeferredFileCheck::waitUntilChecked() {
    if (m_thread)
        m_thread->wait();
}

bool DeferredFileCheck::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_thread) {
        watched->removeEventFilter(this);
        // After the paint pass this event belongs to has been flushed.
        QTimer::singleShot(0, this, &DeferredFileCheck::start);
    }
    // The event is only observed: returning true would keep the window from painting.
    return false;
}

void DeferredFileCheck::start() {
    if (m_thread)
        return;
    m_thread = QThread::create([this, folder = m_folder, keys = m_keys] {
        const std::optional<TMDB::OpenFailure> failure = TMDB::checkFilesWhole(folder, *keys);
        if (!failure)
            return;
        const QString message = failure->message();
        QMetaObject::invokeMethod(
            this, [this, message] { emit damaged(message); }, Qt::QueuedConnection);
    });
    m_thread->setParent(this);
    m_thread->start(QThread::LowPriority);
}
