#include "data/exclusive_lock.h"

#include "data/sql_database.h"

#include <QFileInfo>

QString lockExclusively(SqlDatabase& db) {
    const SqlFailureWatch watch(db);
    if (db.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return QString();
    const QString file = QFileInfo(db.path()).fileName();
    if (watch.busy())
        return file + QStringLiteral(" is in use by another program; close it first");
    return file + QStringLiteral(" cannot be locked: ") + watch.reason();
}
