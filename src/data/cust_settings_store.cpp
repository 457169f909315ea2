#include "data/cust_settings_store.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/sql_database.h"

#include <QLocale>
#include <QTime>

bool loadCustSettings(SqlDatabase& cust, CustSettings& s) {
    DbTable custTable(cust, {DbNames::kCust, QStringLiteral("rowid"), QString()});
    if (!custTable.open() || custTable.eof())
        return false;
    s.Cur_Version = custTable.text(DbNames::kCustCurVersion).left(CustLimits::kVersion);
    s.USDA_Version = custTable.text(DbNames::kCustUsdaVersion).left(CustLimits::kVersion);
    s.N_Filter = custTable.text(DbNames::kCustNFilter).left(CustLimits::N_Filter);
    s.Decimal_Pt = checkedDecimalPt(custTable.integer(DbNames::kCustDecimalPt));
    s.Save_Desktop = custTable.boolean(DbNames::kCustSaveDesktop);
    s.Show_Hint = custTable.boolean(DbNames::kCustShowHint);
    s.Num_Logins = qint32(custTable.integer(DbNames::kCustNumLogins));
    s.Image_Path = custTable.text(DbNames::kCustImagePath).left(CustLimits::kPath);
    s.Export_Path = custTable.text(DbNames::kCustExportPath).left(CustLimits::kPath);
    s.Legacy_Path = custTable.text(DbNames::kCustLegacyPath).left(CustLimits::kPath);
    s.Num_Logins += 1;
    s.Grid_Width = Load_Grid_Width(custTable.text(DbNames::kCustGridWidth));
    return true;
}

bool writeCustRow(SqlDatabase& cust, const QList<QPair<QString, QVariant>>& columns) {
    SqlTransaction transaction(cust);
    DbTable custTable(cust, {DbNames::kCust, QStringLiteral("rowid"), QString()});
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
    SqlQuery q = cust.query(
        QStringLiteral("UPDATE T_CUST SET CUST_GRID_WIDTH = ?, CUST_CUR_VERSION = ?,"
                       " CUST_NUM_LOGINS = coalesce(CUST_NUM_LOGINS, 0) + 1, CUST_IMAGE_PATH = ?,"
                       " CUST_EXPORT_PATH = ?, CUST_LEGACY_PATH = ?, CUST_LAST_ACCESS = ?"
                       " WHERE rowid = (SELECT min(rowid) FROM T_CUST)"));
    q.bindAll({gridWidthSaveText(settings.Grid_Width), programVersion, settings.Image_Path,
               settings.Export_Path, settings.Legacy_Path,
               QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat)});
    return q.exec() && cust.changes() == 1 && transaction.commit();
}
