/*
 * Guards saves against each other with a conditional UPDATE that raises a row's version; the
 * number of rows changed tells whether the save may go on. claimForSave calls claim, which turns
 * to storedConflict when no row matched, and passes the outcome on in the stamp and the reason.
 * Test and raise are one statement, so two saves cannot both claim the same opened version. The
 * caller's transaction has to hold the claim and the save together.
 */
#include "data/row_versions.h"

#include "data/folded_keys.h"
#include "data/sql_database.h"

#include <QCoreApplication>

namespace RowVersions {

Conflict claim(SqlDatabase& db, const QString& table, const QString& keyColumn, qint64 id,
               std::optional<qint64> opened) {
    const QString raise = QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = ?")
                              .arg(table, kColumn, keyColumn);
    // Opened at 4, a row still at 4 becomes 5; a row already at 5 does not match and stays as it
    // is.
    SqlQuery update = db.query(opened ? raise + QStringLiteral(" AND %1 = ?").arg(kColumn) : raise);
    update.bind(1, id);
    if (opened)
        update.bind(2, *opened);
    if (!update.exec())
        return Conflict::Failed;
    if (db.changes() > 0)
        return Conflict::None;
    // Asked in the same transaction: the row is there at another version, or gone.
    return storedConflict(db, table, keyColumn, id, std::nullopt);
}

Conflict storedConflict(SqlDatabase& db, const QString& table, const QString& keyColumn,
                        qint64 id, std::optional<qint64> opened) {
    // versionOf gives none both for a missing row and for a failed read. The watch, set up before
    // the read, tells them apart, so a failure is not taken for a deletion.
    const SqlFailureWatch watch(db);
    const std::optional<qint64> stored = versionOf(db, table, keyColumn, id);
    if (watch.failed())
        return Conflict::Failed;
    if (!stored)
        return Conflict::Deleted;
    // claim passes no opened version, so a row that is still there comes out as Changed.
    return opened && *stored == *opened ? Conflict::None : Conflict::Changed;
}

bool claimForSave(SqlDatabase& db, const QString& table, const QString& keyColumn, qint64 id,
                  const QString& name, Stamp* stamp, QString* why) {
    const std::optional<qint64> opened = stamp ? stamp->opened : std::nullopt;
    const Conflict conflict = claim(db, table, keyColumn, id, opened);
    if (conflict == Conflict::Failed) {
        *why = db.lastError();
        return false;
    }
    // Without a stamp only a failed claim stops the save; a claim that found no row passes here
    // too.
    if (!stamp)
        return true;
    stamp->conflict = conflict;
    if (conflict != Conflict::None) {
        *why = conflictText(conflict, name);
        return false;
    }
    // Checked, the new version is known; unchecked, it is read back.
    stamp->saved = opened ? *opened + 1 : versionOf(db, table, keyColumn, id).value_or(0);
    return true;
}

std::optional<qint64> versionOf(SqlDatabase& db, const QString& table, const QString& keyColumn,
                                qint64 id) {
    const QVariant version =
        db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kColumn, table, keyColumn),
                  {id});
    return version.isValid() ? std::optional<qint64>(version.toLongLong()) : std::nullopt;
}

QString conflictText(Conflict conflict, const QString& name) {
    switch (conflict) {
    case Conflict::None:
        return QString();
    case Conflict::Changed:
        return QCoreApplication::translate(
                   "RowVersions", "%1 was changed at another station since you opened it.")
            .arg(name.trimmed());
    case Conflict::Deleted:
        return QCoreApplication::translate("RowVersions", "%1 was deleted at another station.")
            .arg(name.trimmed());
    // Failed has no text of its own: claimForSave has already returned the database's error by
    // then.
    case Conflict::Failed:
        break;
    }
    return QString();
}

QString firstFreeName(SqlDatabase& db, const QString& table, const QString& nameKeyColumn,
                      const QString& name) {
    const QString taken =
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, nameKeyColumn);
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name.trimmed()).arg(number);
        const SqlFailureWatch watch(db);
        // A failed look-up ends the search with the current candidate, so the loop does not run on
        // against a database that gives no answers.
        if (!db.scalar(taken, {foldKey(candidate)}).isValid() || watch.failed())
            return candidate;
    }
}

} // namespace RowVersions
