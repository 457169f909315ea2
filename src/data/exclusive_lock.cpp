/*
 * Takes a lock by opening a transaction and leaving it open, so the lock lasts until the caller
 * ends that transaction or closes the connection. A refusal comes back as text for the user.
 */
#include "data/exclusive_lock.h"

#include "data/sql_database.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString lockWith(SqlDatabase& db, const QString& begin, QString* unlockable) {
    // Set up before the BEGIN, because it is asked afterwards how that statement failed.
    const SqlFailureWatch watch(db);
    if (db.exec(begin))
        return QString();
    const QString file = QFileInfo(db.path()).fileName();
    if (watch.busy())
        return QCoreApplication::translate("ExclusiveLock",
                                           "%1 is in use by another program; close it first")
            .arg(file);
    const QString reason = QCoreApplication::translate("ExclusiveLock", "%1 cannot be locked: %2")
                               .arg(file, watch.reason());
    if (!unlockable)
        return reason;
    *unlockable = reason;
    return QString();
}
} // namespace

QString lockExclusively(SqlDatabase& db) {
    return lockWith(db, QStringLiteral("BEGIN EXCLUSIVE"), nullptr);
}

// With a null unlockable, ignored takes its place, so lockWith still returns empty for a refusal
// that is not a busy one.
QString lockAgainstWriters(SqlDatabase& db, QString* unlockable) {
    QString ignored;
    return lockWith(db, QStringLiteral("BEGIN IMMEDIATE"), unlockable ? unlockable : &ignored);
}
