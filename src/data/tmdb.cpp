#include "data/tmdb.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/schema.h"

#include <QDir>
#include <QLocale>
#include <QTime>

TMDB* MDB = nullptr;

const QString TMDB::Program_Version = QStringLiteral("1.0");

namespace {
const QString kNotFound = QStringLiteral("-1");
} // namespace

TMDB::TMDB(const QString& programDir, QObject* parent) : QObject(parent) {
    Program_Dir = QDir::fromNativeSeparators(programDir);
    if (!Program_Dir.endsWith(QLatin1Char('/')))
        Program_Dir += QLatin1Char('/');
}

TMDB::~TMDB() {
    // Close the working tables before their connections.
    for (DbTable* table : {T_PANTRY, T_WEIGHT, T_DESC, T_USDA, T_INDG, T_RCPE, T_GROUP_CHILD,
                           T_GROUP, T_MEAL_CHILD, T_MEAL, T_MEAS_CONV, T_MEAS})
        if (table)
            table->close();
    ADO_MAIN.close();
    ADO_USDA.close();
    ADO_CUST.close();
    if (MDB == this)
        MDB = nullptr;
}

QString TMDB::filePath(DbKind kind) const {
    return Program_Dir + DbFiles::fileName(kind);
}

SqlDatabase& TMDB::connection(DbKind kind) {
    switch (kind) {
    case DbKind::Main:
        return ADO_MAIN;
    case DbKind::Cust:
        return ADO_CUST;
    case DbKind::Usda:
        break;
    }
    return ADO_USDA;
}

QList<DbKind> TMDB::Missing_Db_Files() const {
    return DbFiles::missingIn(Program_Dir);
}

void TMDB::Begin_Connect() {
    if (m_connecting.valid() || !Missing_Db_Files().isEmpty())
        return;
    m_connecting = std::async(std::launch::async, [this] { return connectAll(); });
}

// Connects, brings the files up to date and reads the settings and the USDA
// release; touches only the connections, Cust_Settings and m_usdaRelease,
// so it may run before the rest of the program starts.
std::optional<TMDB::Open_Failure> TMDB::connectAll() {
    if (std::optional<Open_Failure> failure = openConnections())
        return failure;
    // The user's own files are checked whole: a damaged page would otherwise
    // surface only when some window happens to read it.
    for (DbKind kind : {DbKind::Main, DbKind::Cust})
        if (const QString damage = Schema::damage(connection(kind)); !damage.isEmpty())
            return Open_Failure{kind, damage};
    // All three are open and checked before any is migrated, so a bad file
    // leaves the others untouched.
    for (DbKind kind : DbFiles::allKinds())
        if (!Schema::holdsDatabase(connection(kind)))
            return Open_Failure{kind, QStringLiteral("the file holds no database")};
    for (DbKind kind : {DbKind::Main, DbKind::Usda, DbKind::Cust}) {
        QString reason;
        if (!Schema::migrate(connection(kind), kind, &reason))
            return Open_Failure{kind, reason};
    }
    const SqlFailureWatch settingsRead(ADO_CUST);
    if (!loadCustSettings())
        return Open_Failure{DbKind::Cust, settingsRead.failed()
                                              ? settingsRead.readFailureText()
                                              : QStringLiteral("the settings row is missing")};
    m_usdaRelease =
        ADO_USDA.scalar(QStringLiteral("SELECT VERSION FROM T_VERSION LIMIT 1")).toString();
    return std::nullopt;
}

// The key derived once for the shared salt opens every file made with it; a
// file that refuses it (other key settings, or a wrong password) is tried
// with the password itself.
std::optional<TMDB::Open_Failure> TMDB::openConnections() {
    const QString password = Database_Password();
    DbKeys keys(password);
    for (DbKind kind : {DbKind::Main, DbKind::Usda, DbKind::Cust}) {
        SqlDatabase& db = connection(kind);
        const QByteArray keyText = keys.keyTextFor(filePath(kind));
        if (!keyText.isEmpty() &&
            db.openWithKey(filePath(kind), keyText, SqlDatabase::OpenMode::ExistingFile))
            continue;
        const SqlFailureWatch watch(db);
        if (!db.open(filePath(kind), password, SqlDatabase::OpenMode::ExistingFile))
            return Open_Failure{kind, watch.busy() ? watch.readFailureText() : db.lastError()};
    }
    return std::nullopt;
}

bool TMDB::fail(const Open_Failure& failure, Open_Failure* report) {
    if (report)
        *report = failure;
    ADO_MAIN.close();
    ADO_USDA.close();
    ADO_CUST.close();
    return false;
}

bool TMDB::DataModuleCreate(Open_Failure* failure) {
    const std::optional<Open_Failure> connectFailure =
        m_connecting.valid() ? m_connecting.get() : connectAll();
    if (connectFailure)
        return fail(*connectFailure, failure);
    createTables();
    m_ready = true;
    return true;
}

void TMDB::createTables() {
    auto make = [this](SqlDatabase& db, const QString& table, const QString& order,
                       const QString& link = QString()) {
        return new DbTable(db, {table, order, link}, this);
    };
    const QString natural = QStringLiteral("rowid");
    T_PANTRY = make(ADO_MAIN, DbNames::Pantry, natural);
    T_WEIGHT = make(ADO_USDA, DbNames::Weight, QStringLiteral("NDB_No, Seq, rowid"),
                    QStringLiteral("NDB_No"));
    T_DESC = make(ADO_USDA, DbNames::Desc, QStringLiteral("Long_Desc_KEY, rowid"));
    T_INDG = make(ADO_MAIN, DbNames::Ingredient, QStringLiteral("INDG_RCPE_ID, rowid"),
                  QStringLiteral("INDG_RCPE_ID"));
    T_USDA = make(ADO_USDA, DbNames::Usda, natural, QStringLiteral("NDB_No"));
    T_RCPE = make(ADO_MAIN, DbNames::Recipe, natural);
    T_GROUP = make(ADO_MAIN, DbNames::Group, natural);
    T_GROUP_CHILD =
        make(ADO_MAIN, DbNames::Group_Child, QStringLiteral("GROUP_CHILD_PARENT_ID, rowid"),
             QStringLiteral("GROUP_CHILD_PARENT_ID"));
    T_MEAL = make(ADO_MAIN, DbNames::Meal, natural);
    T_MEAL_CHILD =
        make(ADO_MAIN, DbNames::Meal_Child, QStringLiteral("MEAL_CHILD_PARENT_ID, rowid"),
             QStringLiteral("MEAL_CHILD_PARENT_ID"));
    T_MEAS = make(ADO_MAIN, DbNames::Meas, QStringLiteral("MEAS_NAME_KEY, rowid"));
    T_MEAS_CONV = make(ADO_MAIN, DbNames::Meas_Conv, QStringLiteral("MEAS_CONV_MEAS_ID, rowid"),
                       QStringLiteral("MEAS_CONV_MEAS_ID"));

    T_INDG->setMaster(T_RCPE, QStringLiteral("RCPE_ID"));
    T_MEAL_CHILD->setMaster(T_MEAL, QStringLiteral("MEAL_ID"));
    T_GROUP_CHILD->setMaster(T_GROUP, QStringLiteral("GROUP_ID"));
    T_MEAS_CONV->setMaster(T_MEAS, QStringLiteral("MEAS_ID"));
    T_USDA->setMaster(T_DESC, QStringLiteral("NDB_No"));
    T_WEIGHT->setMaster(T_USDA, QStringLiteral("NDB_No"));
    connect(T_DESC, &DbTable::currentChanged, this, &TMDB::DS_DESCDataChange);

    // Each table opens itself on first use and stays open to the end; a
    // detail opens on its master's row.
}

bool TMDB::loadCustSettings() {
    DbTable custTable(ADO_CUST, {DbNames::Cust, QStringLiteral("rowid"), QString()});
    if (!custTable.open() || custTable.eof())
        return false;
    Cust_Settings_Type& s = Cust_Settings;
    s.Cur_Version = custTable.text(QStringLiteral("CUST_CUR_VERSION")).left(CustLimits::Version);
    s.USDA_Version = custTable.text(QStringLiteral("CUST_USDA_VERSION")).left(CustLimits::Version);
    s.N_Filter = custTable.text(QStringLiteral("CUST_N_FILTER")).left(CustLimits::N_Filter);
    s.Decimal_Pt = Checked_Decimal_Pt(custTable.integer(QStringLiteral("CUST_DECIMAL_PT")));
    s.Save_Desktop = custTable.boolean(QStringLiteral("CUST_SAVE_DESKTOP"));
    s.Show_Hint = custTable.boolean(QStringLiteral("CUST_SHOW_HINT"));
    s.Num_Logins = qint32(custTable.integer(QStringLiteral("CUST_NUM_LOGINS")));
    s.Image_Path = custTable.text(QStringLiteral("CUST_IMAGE_PATH")).left(CustLimits::Path);
    s.Export_Path = custTable.text(QStringLiteral("CUST_EXPORT_PATH")).left(CustLimits::Path);
    s.Legacy_Path = custTable.text(QStringLiteral("CUST_LEGACY_PATH")).left(CustLimits::Path);
    s.Num_Logins += 1;
    s.Grid_Width = Load_Grid_Width(custTable.text(QStringLiteral("CUST_GRID_WIDTH")));
    return true;
}

bool TMDB::Write_Cust_Row(const QList<QPair<QString, QVariant>>& columns) {
    SqlTransaction transaction(ADO_CUST);
    DbTable custTable(ADO_CUST, {DbNames::Cust, QStringLiteral("rowid"), QString()});
    if (!transaction.isActive() || !custTable.open() || custTable.eof())
        return false;
    custTable.edit();
    for (const auto& column : columns)
        custTable.setValue(column.first, column.second);
    return custTable.post() && transaction.commit();
}

// The run count is raised in the stored row itself, so two programs on one
// folder both count; the other settings are the last writer's.
bool TMDB::Save_Cust_Settings() {
    SqlTransaction transaction(ADO_CUST);
    if (!transaction.isActive())
        return false;
    SqlQuery q = ADO_CUST.query(
        QStringLiteral("UPDATE T_CUST SET CUST_GRID_WIDTH = ?, CUST_CUR_VERSION = ?,"
                       " CUST_NUM_LOGINS = coalesce(CUST_NUM_LOGINS, 0) + 1, CUST_IMAGE_PATH = ?,"
                       " CUST_EXPORT_PATH = ?, CUST_LEGACY_PATH = ?, CUST_LAST_ACCESS = ?"
                       " WHERE rowid = (SELECT min(rowid) FROM T_CUST)"));
    q.bindAll({Grid_Width_Save_Text(Cust_Settings.Grid_Width), Program_Version,
               Cust_Settings.Image_Path, Cust_Settings.Export_Path, Cust_Settings.Legacy_Path,
               QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat)});
    return q.exec() && ADO_CUST.changes() == 1 && transaction.commit();
}

// The record services read through statements of their own, so they never
// move a table cursor that an open screen stands on.
QVariant TMDB::firstValue(const QString& sql, const QVariant& value) {
    return ADO_MAIN.scalar(sql, {value});
}

// The first row in posting order whose name equals the text without regard to case.
QVariant TMDB::byName(const QString& table, const QString& nameColumn, const QString& name,
                      const QString& wanted) {
    return firstValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                          .arg(wanted, table, Folded_Key_Column(table, nameColumn)),
                      Fold_Key(name));
}

QString TMDB::idOf(const QString& table, const QString& nameColumn, const QString& name,
                   const QString& keyColumn) {
    const QVariant id = byName(table, nameColumn, name, keyColumn);
    return id.isValid() ? id.toString() : kNotFound;
}

QString TMDB::nameOrLost(const QString& table, const QString& keyColumn, qint64 key,
                         const QString& nameColumn, const QString& lost) {
    const QVariant name = firstValue(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nameColumn, table, keyColumn), key);
    return name.isValid() ? name.toString() : lost;
}

QString TMDB::Get_Pantry_ID(const QString& name) {
    return idOf(DbNames::Pantry, QStringLiteral("PANTRY_NAME"), name, QStringLiteral("PANTRY_ID"));
}

QString TMDB::Get_Pantry_Name(qint64 pantryId) {
    return nameOrLost(DbNames::Pantry, QStringLiteral("PANTRY_ID"), pantryId,
                      QStringLiteral("PANTRY_NAME"), DbNames::Lost_Pantry);
}

bool TMDB::Pantry_Exists(const QString& name) {
    return Get_Pantry_ID(name) != kNotFound;
}

QString TMDB::Get_Pantry_Meas(const QString& name) {
    return byName(DbNames::Pantry, QStringLiteral("PANTRY_NAME"), name,
                  QStringLiteral("PANTRY_MEAS"))
        .toString();
}

bool TMDB::Rcpe_ID_Exists(const QString& recipeId) {
    bool isNumber = false;
    const qint64 id = recipeId.trimmed().toLongLong(&isNumber);
    return isNumber &&
           firstValue(QStringLiteral("SELECT 1 FROM T_Recipe WHERE RCPE_ID = ?"), id).isValid();
}

QString TMDB::Get_Rcpe_ID(const QString& name) {
    return idOf(DbNames::Recipe, QStringLiteral("RCPE_NAME"), name, QStringLiteral("RCPE_ID"));
}

QString TMDB::Get_Rcpe_Name(qint64 recipeId) {
    return nameOrLost(DbNames::Recipe, QStringLiteral("RCPE_ID"), recipeId,
                      QStringLiteral("RCPE_NAME"), DbNames::Lost_Recipe);
}

bool TMDB::Rcpe_Exists(const QString& name) {
    return Get_Rcpe_ID(name) != kNotFound;
}

QString TMDB::Get_Meal_ID(const QString& name) {
    return idOf(DbNames::Meal, QStringLiteral("MEAL_NAME"), name, QStringLiteral("MEAL_ID"));
}

QString TMDB::Get_Meal_Name(qint64 mealId) {
    return nameOrLost(DbNames::Meal, QStringLiteral("MEAL_ID"), mealId, QStringLiteral("MEAL_NAME"),
                      DbNames::Lost_Meal);
}

bool TMDB::Meal_Exists(const QString& name) {
    return Get_Meal_ID(name) != kNotFound;
}

QString TMDB::Get_Group_ID(const QString& name) {
    return idOf(DbNames::Group, QStringLiteral("GROUP_NAME"), name, QStringLiteral("GROUP_ID"));
}

QString TMDB::Get_Group_Name(qint64 groupId) {
    return nameOrLost(DbNames::Group, QStringLiteral("GROUP_ID"), groupId,
                      QStringLiteral("GROUP_NAME"), DbNames::Lost_Group);
}

// Searches every row of the child table, in its own order (by parent, then
// posting order), whatever row its master stands on.
std::optional<qint64> TMDB::firstParentUsing(const QString& childTable, const QString& column,
                                             const QVariant& value, const QString& parentColumn) {
    const QString key = Folded_Key_Column(childTable, column);
    const QVariant parent =
        firstValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1, rowid LIMIT 1")
                       .arg(parentColumn, childTable, key.isEmpty() ? column : key),
                   key.isEmpty() ? value : QVariant(Fold_Key(value.toString())));
    if (!parent.isValid())
        return std::nullopt;
    return parent.toLongLong();
}

bool TMDB::Pantry_In_Recipe(const QString& pantryId, QString& recipeName) {
    const auto recipeId =
        firstParentUsing(DbNames::Ingredient, QStringLiteral("INDG_PANTRY_ID"),
                         pantryId.trimmed().toLongLong(), QStringLiteral("INDG_RCPE_ID"));
    if (!recipeId)
        return false;
    recipeName = Get_Rcpe_Name(*recipeId);
    return true;
}

QString TMDB::Meas_In_Recipe(const QString& measName) {
    const auto recipeId = firstParentUsing(DbNames::Ingredient, QStringLiteral("INDG_MEAS"),
                                           measName, QStringLiteral("INDG_RCPE_ID"));
    return recipeId ? Get_Rcpe_Name(*recipeId) : QString();
}

bool TMDB::Rcpe_In_Group(const QString& recipeId, QString& groupName) {
    const auto groupId =
        firstParentUsing(DbNames::Group_Child, QStringLiteral("GROUP_CHILD_RCPE_ID"),
                         recipeId.trimmed().toLongLong(), QStringLiteral("GROUP_CHILD_PARENT_ID"));
    if (!groupId)
        return false;
    groupName = Get_Group_Name(*groupId);
    return true;
}

bool TMDB::Rcpe_In_Meal(const QString& recipeId, QString& mealName) {
    const auto mealId =
        firstParentUsing(DbNames::Meal_Child, QStringLiteral("MEAL_CHILD_RCPE_ID"),
                         recipeId.trimmed().toLongLong(), QStringLiteral("MEAL_CHILD_PARENT_ID"));
    if (!mealId)
        return false;
    mealName = Get_Meal_Name(*mealId);
    return true;
}

QStringList TMDB::Query_Meas_Names(bool myListOnly) {
    return ADO_MAIN.texts(
        myListOnly ? QStringLiteral("SELECT Meas_Name FROM T_Meas WHERE MEAS_MY_LIST = 1"
                                    " ORDER BY MEAS_NAME_KEY, rowid")
                   : QStringLiteral("SELECT Meas_Name FROM T_Meas ORDER BY MEAS_NAME_KEY, rowid"));
}

QList<TMDB::Pantry_Cost_Row> TMDB::Query_Pantry_Costs() {
    SqlQuery q = ADO_MAIN.query(QStringLiteral(
        "SELECT Pantry_Name, Pantry_Meas, Pantry_Cost, Pantry_Cost_Last_Touched, Pantry_ID"
        " FROM T_Pantry ORDER BY PANTRY_NAME_KEY, rowid"));
    QList<Pantry_Cost_Row> rows;
    while (q.next()) {
        Pantry_Cost_Row row;
        row.name = q.value(0).toString();
        row.meas = q.value(1).toString();
        row.cost = q.value(2).toDouble();
        row.costLastTouched = QDateTime::fromString(q.value(3).toString(), Qt::ISODate);
        row.id = q.value(4).toLongLong();
        rows << row;
    }
    return rows;
}
