#include "data/station_changes.h"

#include "data/sql_database.h"

#include <QSocketNotifier>
#include <libpq-fe.h>
#include <utility>

StationChanges::StationChanges(SqlDatabase& main, QObject* parent)
    : QObject(parent), m_main(main) {
    m_timer.setInterval(kLookMs);
    connect(&m_timer, &QTimer::timeout, this, &StationChanges::look);
}

StationChanges::~StationChanges() = default;

bool StationChanges::start() {
    m_counter = m_main.isServer() ? QVariant() : m_main.changeCounter();
    const bool listening = m_main.isServer() ? listen() : m_counter.isValid();
    m_timer.start();
    return listening;
}

bool StationChanges::listen() {
    if (!m_main.exec(QStringLiteral("LISTEN ") + QLatin1String(SqlDatabase::kChangeChannel)))
        return false;
    m_session = PQbackendPID(m_main.serverHandle());
    m_socket = std::make_unique<QSocketNotifier>(PQsocket(m_main.serverHandle()),
                                                 QSocketNotifier::Read);
    connect(m_socket.get(), &QSocketNotifier::activated, this, &StationChanges::readNotifications);
    return true;
}

// The timer catches what the socket cannot show: notifications that came
// in with the answer to one of this station's own statements, and a
// connection made anew (another session, which must listen again).
void StationChanges::look() {
    if (!m_main.isServer()) {
        if (m_main.inTransaction())
            return;
        const QVariant counter = m_main.changeCounter();
        const QVariant before = std::exchange(m_counter, counter);
        if (counter.isValid() && before.isValid() && counter != before)
            emit changed();
        return;
    }
    pg_conn* connection = m_main.serverHandle();
    if (!connection || PQstatus(connection) != CONNECTION_OK)
        return;
    if (PQbackendPID(connection) != m_session && !m_main.inTransaction()) {
        m_socket.reset();
        // What was saved while the connection was down is not known: the
        // lists read again.
        if (listen())
            emit changed();
        return;
    }
    readNotifications();
}

void StationChanges::readNotifications() {
    pg_conn* connection = m_main.serverHandle();
    // Never in the middle of an answer the station is still reading: the
    // socket waits, silent, for the timer's next look.
    const bool reading = connection && (PQisBusy(connection) ||
                                        PQtransactionStatus(connection) == PQTRANS_ACTIVE);
    if (m_socket)
        m_socket->setEnabled(!reading);
    if (!connection || reading)
        return;
    if (!PQconsumeInput(connection) && PQstatus(connection) != CONNECTION_OK) {
        // The server went away: its socket is closed. The station's next
        // action connects anew, and the timer then listens on the new one.
        m_socket.reset();
        return;
    }
    bool others = false;
    while (PGnotify* note = PQnotifies(connection)) {
        others = others || note->be_pid != PQbackendPID(connection); // not this station's own
        PQfreemem(note);
    }
    if (others)
        emit changed();
}
