/*
 * Rebuilds a main database by making a fresh one and copying over each row that can still be read.
 * recover takes the table list from the fresh file and calls copyTable for each; copyTable reads
 * in rowid order until a read fails, then has resumeAfter probe for the place to go on. All rows
 * are written in one transaction: a failed write gives up the whole copy, while a failed read
 * costs only the rows reported as lost.
 */
#include "setup/main_recovery.h"

#include "data/sql_database.h"
#include "setup/db_creator.h"

#include <QCoreApplication>
#include <QFileInfo>

// File-only: reading around damaged pages needs SQLite's own rowid,
// PRAGMA table_info and sqlite_master; a server's tables have no such pages.
namespace MainRecovery {

namespace {

// Where the search for readable rows gives up. The room left above it lets a doubled step be added
// to a failedAt of zero or more without overflow.
constexpr qint64 kLargestRowid = Q_INT64_C(1) << 62;

QStringList columnsOf(SqlDatabase& db, const QString& table) {
    QStringList columns;
    // Column 1 of table_info is the name. A table the file does not have gives no rows and so an
    // empty list, not an error.
    SqlQuery q = db.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (q.next())
        columns << q.value(1).toString();
    return columns;
}

// Whether the table's rows from rowid `from` on can be reached: a seek into
// a damaged page fails, one past it succeeds.
bool reachable(SqlDatabase& db, const QString& table, qint64 from) {
    SqlQuery q =
        db.query(QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid >= ? LIMIT 1").arg(table));
    q.bind(1, from);
    // Whether a row came back is ignored. Finding none past the table's end is no error and counts
    // as reachable, so damage at the very end still has an end to find.
    q.next();
    return q.error().isEmpty();
}

// The first rowid after a damaged stretch from which reading works again:
// doubling steps find a reachable one, halving finds the first.
std::optional<qint64> resumeAfter(SqlDatabase& db, const QString& table, qint64 failedAt) {
    // Example: reading fails at 201 and works again from 311. The steps try 202, 203, 205, 209,
    // 217, 233, 265 and then 329, which works; halving between 265 and 329 ends with low 310 and
    // high 311, and 311 is returned.
    qint64 step = 1;
    while (failedAt + step < kLargestRowid && !reachable(db, table, failedAt + step))
        step *= 2;
    if (failedAt + step >= kLargestRowid)
        return std::nullopt;
    // When the first step already works, step / 2 is 0, low is failedAt itself and the loop below
    // does not run.
    qint64 low = failedAt + step / 2, high = failedAt + step; // low fails, high works
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        (reachable(db, table, middle) ? high : low) = middle;
    }
    return high;
}

struct Copied {
    int rows = 0;
    QStringList lost; // "rows 201 to 310"
    QString error;    // a write to the new file failed
};

Copied copyTable(SqlDatabase& from, SqlDatabase& to, const QString& table,
                 const QStringList& columns) {
    Copied copied;
    QStringList quoted, marks;
    for (const QString& column : columns) {
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    // The rowid comes first, so column c is value c + 1 here and parameter c + 2 of the insert.
    // The ordering is what makes last + 1 the first rowid not yet read.
    const QString select =
        QStringLiteral("SELECT rowid, %1 FROM \"%2\" WHERE rowid >= ? ORDER BY rowid")
            .arg(quoted.join(QLatin1Char(',')), table);
    const QString insert =
        QStringLiteral("INSERT INTO \"%1\" (rowid, %2) VALUES (?, %3)")
            .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // Rowids may be negative, so the first pass starts at the smallest value there is.
    qint64 next = std::numeric_limits<qint64>::min();
    for (;;) {
        SqlQuery q = from.query(select);
        q.bind(1, next);
        qint64 last = next;
        bool any = false;
        while (q.next()) {
            any = true;
            last = q.value(0).toLongLong();
            SqlQuery row = to.query(insert);
            row.bind(1, last);
            for (int c = 0; c < columns.size(); ++c)
                row.bind(c + 2, q.value(c + 1));
            if (!row.exec()) {
                copied.error = row.error();
                return copied;
            }
            ++copied.rows;
        }
        // No error means the table's end was reached, not a damaged page.
        if (q.error().isEmpty())
            return copied;
        // If not one row came, the seek itself failed, so the loss starts at next.
        const qint64 failedAt = any ? last + 1 : next;
        const std::optional<qint64> resume = resumeAfter(from, table, failedAt);
        // These are rowid ranges, not counts: some of the numbers may never have had a row.
        copied.lost
            << (resume
                    ? QCoreApplication::translate("MainRecovery", "rows %1 to %2")
                          .arg(failedAt)
                          .arg(*resume - 1)
                    : QCoreApplication::translate("MainRecovery", "rows from %1 on").arg(failedAt));
        if (!resume)
            return copied;
        // Greater than failedAt, so each pass starts further on and the loop ends.
        next = *resume;
    }
}

} // namespace

Result recover(const QString& damagedPath, const QString& targetPath, const QString& password) {
    Result result;
    if (QFileInfo::exists(targetPath)) {
        result.report << QCoreApplication::translate("MainRecovery",
                                                     "%1 exists already; nothing was written")
                             .arg(targetPath);
        return result;
    }
    SqlDatabase damaged;
    if (!damaged.open(damagedPath, password, SqlDatabase::OpenMode::ReadOnlyFile)) {
        result.report << QCoreApplication::translate("MainRecovery", "%1 cannot be opened: %2")
                             .arg(damagedPath, damaged.lastError());
        return result;
    }
    QString error;
    if (!DbCreator::create(DbKind::Main, targetPath, password, QString(), &error)) {
        result.report << QCoreApplication::translate("MainRecovery", "%1 cannot be made: %2")
                             .arg(targetPath, error);
        return result;
    }
    SqlDatabase fresh;
    if (!fresh.open(targetPath, password, SqlDatabase::OpenMode::ExistingFile)) {
        result.report << QCoreApplication::translate("MainRecovery", "%1 cannot be opened: %2")
                             .arg(targetPath, fresh.lastError());
        return result;
    }
    // Both start out true and are only lowered: made by a failed write or commit, whole by
    // anything that could not be read.
    result.made = true;
    result.whole = true;
    // Asked of the fresh file, whose schema is intact. SQLite's own tables are left out.
    const QStringList tables = fresh.texts(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
        " ORDER BY name"));
    SqlTransaction transaction(fresh);
    if (!transaction.isActive()) {
        result.made = false;
        result.report << QCoreApplication::translate("MainRecovery", "%1 cannot be written: %2")
                             .arg(targetPath, fresh.lastError());
        return result;
    }
    for (const QString& table : tables) {
        // The new file's seed rows give way to the user's own.
        fresh.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        // Only columns both files have are copied; one the damaged file lacks takes the fresh
        // table's default.
        const QStringList theirs = columnsOf(damaged, table);
        QStringList shared;
        for (const QString& column : columnsOf(fresh, table))
            if (theirs.contains(column, Qt::CaseInsensitive))
                shared << column;
        if (theirs.isEmpty()) {
            result.whole = false;
            result.report
                << QCoreApplication::translate("MainRecovery", "%1: could not be read").arg(table);
            continue;
        }
        const Copied copied = copyTable(damaged, fresh, table, shared);
        if (!copied.error.isEmpty()) {
            result.made = false;
            result.report << QCoreApplication::translate("MainRecovery",
                                                         "%1: cannot be written: %2")
                                 .arg(table, copied.error);
            return result; // the transaction rolls back; the new file stays empty of rows
        }
        QString line = QCoreApplication::translate("MainRecovery", "%1: %2 rows copied")
                           .arg(table)
                           .arg(copied.rows);
        if (!copied.lost.isEmpty()) {
            result.whole = false;
            line = QCoreApplication::translate("MainRecovery", "%1; could not be read: %2")
                       .arg(line, copied.lost.join(QStringLiteral(", ")));
        }
        result.report << line;
    }
    if (!transaction.commit()) {
        result.made = false;
        result.report << QCoreApplication::translate("MainRecovery", "%1 cannot be written: %2")
                             .arg(targetPath, fresh.lastError());
    }
    return result;
}

} // namespace MainRecovery
