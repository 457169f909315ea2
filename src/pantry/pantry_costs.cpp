#include "pantry/pantry_costs.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"

namespace PantryCosts {

QList<Row> load(TMDB& mdb, QString* readError) {
    QList<Row> rows;
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    QList<TMDB::PantryCostRow> stored = mdb.queryPantryCosts();
    if (readError)
        *readError = watch.readFailureText();
    if (watch.failed())
        return rows;
    rows.reserve(stored.size());
    for (TMDB::PantryCostRow& item : stored)
        rows << Row{item.id, std::move(item.name), std::move(item.meas),
                    Format_Decimals(plainNumberText(item.cost), 4), item.costLastTouched.date(),
                    item.version};
    return rows;
}

namespace {

// "CASE PANTRY_ID WHEN ? THEN <value> ... END" for count rows. The server
// types a bare placeholder as text, so a number's value is cast.
QString caseById(qsizetype count, const QString& value) {
    QString sql = QStringLiteral("CASE %1").arg(DbNames::kPantryId);
    const QString when = QStringLiteral(" WHEN ? THEN ") + value;
    for (qsizetype i = 0; i < count; ++i)
        sql += when;
    return sql + QStringLiteral(" END");
}

// One statement writing the cost and date of count rows, raising their
// versions; checked, only rows still at the version they were read at.
QString batchSql(qsizetype count, bool checked) {
    QString keys = QStringLiteral("?");
    for (qsizetype i = 1; i < count; ++i)
        keys += QStringLiteral(",?");
    QString sql =
        QStringLiteral("UPDATE %1 SET PANTRY_COST = %2, PANTRY_COST_LAST_TOUCHED = %3, "
                       "%4 = %4 + 1 WHERE %5 IN (%6)")
            .arg(DbNames::kPantry, caseById(count, QStringLiteral("CAST(? AS DOUBLE PRECISION)")),
                 caseById(count, QStringLiteral("?")), RowVersions::kColumn, DbNames::kPantryId,
                 keys);
    if (checked)
        sql += QStringLiteral(" AND %1 = %2").arg(
            RowVersions::kColumn, caseById(count, QStringLiteral("CAST(? AS BIGINT)")));
    return sql;
}

// A list's rows mostly share one date: its text is made once for them.
class DateTexts {
public:
    const QVariant& of(const QDate& date) {
        if (date != m_date || !m_made) {
            m_date = date;
            m_text = asStored(date);
            m_made = true;
        }
        return m_text;
    }

private:
    QDate m_date;
    QVariant m_text;
    bool m_made = false;
};

QVariantList batchValues(const QList<Row>& rows, bool checked, DateTexts& dates) {
    QVariantList values;
    values.reserve(rows.size() * (checked ? 7 : 5));
    for (const Row& row : rows) {
        double cost = 0;
        Str_To_Amount(row.costText, cost);
        values << row.id << cost;
    }
    for (const Row& row : rows)
        values << row.id << dates.of(row.lastTouched);
    for (const Row& row : rows)
        values << row.id;
    if (checked)
        for (const Row& row : rows)
            values << row.id << row.version;
    return values;
}

// After a checked batch that wrote fewer rows than it held, rolled back:
// the first of them saved or deleted elsewhere, told to the stamp and why.
void tellConflict(TMDB& mdb, const QList<Row>& rows, RowVersions::Stamp& stamp, QString* why) {
    for (const Row& row : rows) {
        const RowVersions::Conflict conflict = RowVersions::storedConflict(
            mdb.ADO_MAIN, DbNames::kPantry, DbNames::kPantryId, row.id, row.version);
        if (conflict == RowVersions::Conflict::None)
            continue;
        stamp.conflict = conflict;
        *why = conflict == RowVersions::Conflict::Failed
                   ? mdb.ADO_MAIN.lastError()
                   : RowVersions::conflictText(conflict, row.name);
        return;
    }
    // Every row back at its version: another save came and went between.
    stamp.conflict = RowVersions::Conflict::Changed;
    *why = RowVersions::conflictText(stamp.conflict, rows.constFirst().name);
}

// Writes one batch; checked, inside a savepoint, so a stale row found by the
// short count leaves the rows before it unwritten while it is looked for.
bool writeBatch(TMDB& mdb, const QList<Row>& rows, RowVersions::Stamp* stamp, DateTexts& dates,
                QString* why) {
    const bool checked = stamp != nullptr;
    SqlQuery q = mdb.ADO_MAIN.query(batchSql(rows.size(), checked));
    q.bindAll(batchValues(rows, checked, dates));
    if (!checked) {
        // An item deleted since the list was checked is no longer priced.
        const bool ok = q.exec();
        *why = q.error();
        return ok;
    }
    bool written = false;
    {
        SqlTransaction batch(mdb.ADO_MAIN);
        if (!batch.isActive()) {
            *why = mdb.ADO_MAIN.lastError();
            return false;
        }
        if (!q.exec()) {
            *why = q.error();
            return false;
        }
        written = mdb.ADO_MAIN.changes() == rows.size();
        if (written && !batch.commit()) {
            *why = mdb.ADO_MAIN.lastError();
            return false;
        }
    }
    if (!written)
        tellConflict(mdb, rows, *stamp, why);
    return written;
}

} // namespace

bool save(TMDB& mdb, const QList<Row>& changed, QString* error, RowVersions::Stamp* stamp) {
    SqlTransaction transaction(mdb.ADO_MAIN);
    bool ok = transaction.isActive();
    QString why = ok ? QString() : mdb.ADO_MAIN.lastError();
    if (stamp)
        stamp->conflict = RowVersions::Conflict::None;
    DateTexts dates;
    for (qsizetype at = 0; ok && at < changed.size(); at += kRowsPerWrite)
        ok = writeBatch(mdb, changed.mid(at, kRowsPerWrite), stamp, dates, &why);
    if (ok && !transaction.commit()) {
        ok = false;
        why = mdb.ADO_MAIN.lastError();
    }
    if (!ok && error)
        *error = why;
    return ok;
}

} // namespace PantryCosts
