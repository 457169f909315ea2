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

bool save(TMDB& mdb, const QList<Row>& changed, QString* error, RowVersions::Stamp* stamp) {
    SqlTransaction transaction(mdb.ADO_MAIN);
    bool ok = transaction.isActive();
    if (!ok && error)
        *error = mdb.ADO_MAIN.lastError();
    const QString sql = QStringLiteral(
        "UPDATE T_Pantry SET PANTRY_COST = ?, PANTRY_COST_LAST_TOUCHED = ? WHERE PANTRY_ID = ?");
    // A list's rows mostly share one date: its text is made once for them.
    QDate storedFor;
    QVariant dateStored = asStored(storedFor);
    for (const Row& row : changed) {
        if (!ok)
            break;
        double cost = 0;
        Str_To_Amount(row.costText, cost);
        if (row.lastTouched != storedFor) {
            storedFor = row.lastTouched;
            dateStored = asStored(storedFor);
        }
        QString why;
        if (stamp) // each row at the version it was read at
            stamp->opened = row.version;
        ok = RowVersions::claimForSave(mdb.ADO_MAIN, DbNames::kPantry, DbNames::kPantryId, row.id,
                                       row.name, stamp, &why);
        if (ok) {
            SqlQuery q = mdb.ADO_MAIN.query(sql);
            q.bindAll({cost, dateStored, row.id});
            ok = q.exec();
            why = q.error();
        }
        if (!ok && error)
            *error = why;
    }
    if (ok && !transaction.commit()) {
        ok = false;
        if (error)
            *error = mdb.ADO_MAIN.lastError();
    }
    return ok;
}

} // namespace PantryCosts
