/*
 * Moves the settings between the T_CUST row and memory. Loading cuts or checks values as it copies
 * them; both writers work inside a transaction and report success only once it has committed. The
 * exit-time save leaves out the nutrient filter, the decimals and the two switches, so a change to
 * those has to be stored through writeCustRow.
 */
#include "data/cust_settings_store.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/sql_database.h"

#include <QLocale>
#include <QTime>

// On false, s has not been touched and keeps what the caller put there.
bool loadCustSettings(SqlDatabase& cust, CustSettings& s) {
    DbTable custTable(cust, {DbNames::Cust, QStringLiteral("rowid"), QString()});
    if (!custTable.open() || custTable.eof())
        return false;
    s.Cur_Version = custTable.text(QStringLiteral("CUST_CUR_VERSION")).left(CustLimits::Version);
    s.USDA_Version = custTable.text(QStringLiteral("CUST_USDA_VERSION")).left(CustLimits::Version);
    s.N_Filter = custTable.text(QStringLiteral("CUST_N_FILTER")).left(CustLimits::N_Filter);
    s.Decimal_Pt = checkedDecimalPt(custTable.integer(QStringLiteral("CUST_DECIMAL_PT")));
    s.Save_Desktop = custTable.boolean(QStringLiteral("CUST_SAVE_DESKTOP"));
    s.Show_Hint = custTable.boolean(QStringLiteral("CUST_SHOW_HINT"));
    s.Num_Logins = qint32(custTable.integer(QStringLiteral("CUST_NUM_LOGINS")));
    s.Image_Path = custTable.text(QStringLiteral("CUST_IMAGE_PATH")).left(CustLimits::Path);
    s.Export_Path = custTable.text(QStringLiteral("CUST_EXPORT_PATH")).left(CustLimits::Path);
    s.Legacy_Path = custTable.text(QStringLiteral("CUST_LEGACY_PATH")).left(CustLimits::Path);
    // Counts this run in memory only. With 5 stored, this gives 6, and the save later raises the
    // stored 5 to 6 itself, without using this number.
    s.Num_Logins += 1;
    s.Grid_Width = Load_Grid_Width(custTable.text(QStringLiteral("CUST_GRID_WIDTH")));
    return true;
}

// Each pair is a column name and its new value; a table without a row gives false, as no row is
// added.
bool writeCustRow(SqlDatabase& cust, const QList<QPair<QString, QVariant>>& columns) {
    SqlTransaction transaction(cust);
    DbTable custTable(cust, {DbNames::Cust, QStringLiteral("rowid"), QString()});
    if (!transaction.isActive() || !custTable.open() || custTable.eof())
        return false;
    custTable.edit();
    for (const auto& column : columns)
        custTable.setValue(column.first, column.second);
    return custTable.post() && transaction.commit();
}

bool saveCustSettings(SqlDatabase& cust, CustSettings& settings, const QString& programVersion) {
    SqlTransaction transaction(cust);
    if (!transaction.isActive())
        return false;
    // The subquery limits the update to the first row, and coalesce lets an empty count start from
    // 0. With no row at all nothing matches, so changes() is 0 and the save fails.
    SqlQuery q = cust.query(
        QStringLiteral("UPDATE T_CUST SET CUST_GRID_WIDTH = ?, CUST_CUR_VERSION = ?,"
                       " CUST_NUM_LOGINS = coalesce(CUST_NUM_LOGINS, 0) + 1, CUST_IMAGE_PATH = ?,"
                       " CUST_EXPORT_PATH = ?, CUST_LEGACY_PATH = ?, CUST_LAST_ACCESS = ?"
                       " WHERE rowid = (SELECT min(rowid) FROM T_CUST)"));
    // The values must stay in the order of the question marks.
    q.bindAll({gridWidthSaveText(settings.Grid_Width), programVersion, settings.Image_Path,
               settings.Export_Path, settings.Legacy_Path,
               QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat)});
    return q.exec() && cust.changes() == 1 && transaction.commit();
}
