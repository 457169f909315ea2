#pragma once

#include <QObject>
#include <QTimer>
#include <QVariant>
#include <memory>

class QSocketNotifier;
class SqlDatabase;

// Hears that another station (or another program) saved or deleted in the
// kitchen: on a server, the notifications its saving transactions send,
// read from the connection's socket; on the files, the file's count of
// commits by other connections, looked at a few times a second.
class StationChanges : public QObject {
    Q_OBJECT
public:
    explicit StationChanges(SqlDatabase& main, QObject* parent = nullptr);
    ~StationChanges() override;

    // Starts listening; false with the connection's reason when the server
    // refused (the feed then stays silent).
    bool start();

    // Often enough that a change shows within a second.
    static constexpr int kLookMs = 250;

signals:
    void changed();

private:
    void look();
    bool listen();
    void readNotifications();

    SqlDatabase& m_main;
    QTimer m_timer;
    std::unique_ptr<QSocketNotifier> m_socket;
    int m_session = 0; // the server's process of the session listening
    QVariant m_counter; // the file's, at the last look
};
