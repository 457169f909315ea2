#pragma once

#include <QObject>
#include <QString>
#include <memory>

class DbKeys;

class QThread;
class QWidget;

// The whole check of the user's files, run on a thread of its own once the
// main window has been painted: the start-up does not wait for it (it
// reads every page of the main file, which takes as long as the rest of
// the start for a large pantry). A damaged file is said as the start-up
// says it, and the program then ends.
class DeferredFileCheck : public QObject {
    Q_OBJECT
public:
    // Starts after window's first paint; the check's thread is waited for
    // when the application quits.
    DeferredFileCheck(QWidget* window, const QString& folder, const QString& password);
    // With the keys the program opened its files with (TMDB::checkKeys):
    // none derived again.
    DeferredFileCheck(QWidget* window, const QString& folder, std::shared_ptr<DbKeys> keys);
    ~DeferredFileCheck() override;

    bool started() const { return m_thread != nullptr; }
    // Waits for a started check to end (its answer then comes as an event).
    void waitUntilChecked();

signals:
    // "Can not open database file: NAME\nREASON"
    void damaged(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();

    QString m_folder;
    std::shared_ptr<DbKeys> m_keys;
    QThread* m_thread = nullptr;
};
