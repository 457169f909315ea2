#include "data/tmdb.h"

#include "data/cust_settings_store.h"
#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/schema.h"
#include "data/station_changes.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

const QString TMDB::Program_Version = QStringLiteral("1.0");

TMDB::TMDB(const QString& programDir, PasswordSession& passwords, QObject* parent)
    : QObject(parent), m_passwords(passwords) {
    Program_Dir = QDir::fromNativeSeparators(programDir);
    if (!Program_Dir.endsWith(QLatin1Char('/')))
        Program_Dir += QLatin1Char('/');
}

TMDB::~TMDB() {
    delete std::exchange(m_stationChanges, nullptr); // it listens on ADO_MAIN
    // Close the working tables before their connections.
    for (DbTable* table : {T_WEIGHT, T_DESC, T_USDA, T_MEAS_CONV, T_MEAS})
        if (table)
            table->close();
    ADO_MAIN.close();
    ADO_USDA.close();
    ADO_CUST.close();
}

void TMDB::followOtherStations() {
    if (m_stationChanges || !m_ready)
        return;
    m_stationChanges = new StationChanges(ADO_MAIN, this);
    connect(m_stationChanges, &StationChanges::changed, this, [this] {
        emit changedElsewhere();
        emit dataChanged();
    });
    m_stationChanges->start();
}

QString TMDB::OpenFailure::message() const {
    if (onServer)
        return QCoreApplication::translate("TMDB",
                                           "Can not open the kitchen's database on the server\n") +
               reason;
    return QCoreApplication::translate("TMDB", "Can not open database file: %1\n%2")
        .arg(DbFiles::fileName(file), reason);
}

QString TMDB::filePath(DbKind kind) const {
    return Program_Dir + DbFiles::fileName(kind);
}

void TMDB::setTestHooks(TestHooks* hooks) {
    m_testHooks = hooks;
    for (DbKind kind : DbFiles::allKinds())
        connection(kind).setTestHooks(hooks);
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

QList<DbKind> TMDB::missingDbFiles() const {
    QList<DbKind> missing = DbFiles::missingIn(Program_Dir);
    if (onServer())
        missing.removeIf([](DbKind kind) { return kind != DbKind::Cust; });
    return missing;
}

void TMDB::beginConnect() {
    if (m_connecting.valid() || !missingDbFiles().isEmpty())
        return;
    m_connecting = std::async(std::launch::async,
                              [this] { return lateOpen() ? connectSettings() : connectAll(); });
}

namespace {
// Room for a large pantry's pages (50,000 items with their 45 values take
// about 25 MB): with SQLite's 2 MB a window's fill or a save of every cost
// reads and writes the same pages over and over. The cache grows only with
// what is read.
constexpr int kMainCacheKiB = 32 * 1024;
} // namespace

void TMDB::sizeMainCache(SqlDatabase& main) {
    main.setCacheKiB(kMainCacheKiB);
}

QString TMDB::readUsdaRelease(SqlDatabase& usda) {
    return usda
        .scalar(QStringLiteral("SELECT %1 FROM %2 LIMIT 1")
                    .arg(DbNames::kVersionValue, DbNames::kVersion))
        .toString();
}

// Connects, brings the files up to date and reads the settings and the USDA
// release; touches only the connections, Cust_Settings and m_usdaRelease,
// so it may run before the rest of the program starts.
std::optional<TMDB::OpenFailure> TMDB::connectAll() {
    const ConnectionOf connectionOf = [this](DbKind kind) -> SqlDatabase& {
        return connection(kind);
    };
    if (std::optional<OpenFailure> failure =
            onServer() ? connectServer()
                       : prepareFiles(DbFiles::allKinds(), connectionOf, Program_Dir, runKeys(),
                                      m_wholeCheck, m_testHooks))
        return failure;
    sizeMainCache(ADO_MAIN);
    const SqlFailureWatch settingsRead(ADO_CUST);
    if (!loadCustSettings())
        return OpenFailure{
            DbKind::Cust, settingsRead.failed()
                              ? settingsRead.readFailureText()
                              : QCoreApplication::translate("TMDB", "the settings row is missing")};
    m_usdaRelease = readUsdaRelease(ADO_USDA);
    return std::nullopt;
}

// A file that refuses its key (other key settings, or a wrong password) is
// tried with the password itself. A file held by another program is waited
// for once, not once for each way of opening it.
std::optional<TMDB::OpenFailure> TMDB::openFile(SqlDatabase& db, DbKind kind, const QString& path,
                                                 DbKeys& keys, const QString& password) {
    const SecretBytes keyText = keys.keyTextFor(path);
    const SqlFailureWatch watch(db);
    bool opened =
        !keyText.isEmpty() && db.openWithKey(path, keyText, SqlDatabase::OpenMode::ExistingFile);
    if (!opened && !watch.busy())
        opened = db.open(path, password, SqlDatabase::OpenMode::ExistingFile);
    if (opened)
        return std::nullopt;
    return OpenFailure{kind, watch.busy() ? watch.readFailureText() : db.lastError()};
}

// The files' keys are derived together, one thread each. The user's own
// files are checked whole when asked (a damaged page would otherwise surface
// only when some window happens to read it) and always before a migration.
std::optional<TMDB::OpenFailure> TMDB::prepareFiles(const QList<DbKind>& kinds,
                                                     const ConnectionOf& connectionOf,
                                                     const QString& folder, DbKeys& keys,
                                                     bool wholeCheck, TestHooks* hooks) {
    const auto pathOf = [&folder](DbKind kind) {
        return QDir(folder).filePath(DbFiles::fileName(kind));
    };
    const QString& password = keys.password();
    QStringList paths;
    for (DbKind kind : kinds)
        paths << pathOf(kind);
    for (DbKind kind : {DbKind::Main, DbKind::Cust})
        if (wholeCheck && !kinds.contains(kind))
            paths << pathOf(kind);
    keys.deriveAll(paths);
    const QList<DbKind> openingOrder{DbKind::Main, DbKind::Usda, DbKind::Cust};
    for (DbKind kind : openingOrder)
        if (kinds.contains(kind))
            connectionOf(kind).setTestHooks(hooks);
    for (DbKind kind : openingOrder)
        if (kinds.contains(kind))
            if (auto failure = openFile(connectionOf(kind), kind, pathOf(kind), keys, password))
                return failure;
    bool checkWhole = wholeCheck;
    for (DbKind kind : kinds)
        checkWhole = checkWhole || connectionOf(kind).schemaVersion() != Schema::currentVersion(kind);
    for (DbKind kind : {DbKind::Main, DbKind::Cust}) {
        if (!checkWhole)
            break;
        SqlDatabase own;
        own.setTestHooks(hooks);
        if (!kinds.contains(kind))
            if (auto failure = openFile(own, kind, pathOf(kind), keys, password))
                return failure;
        if (const QString damage = Schema::damage(kinds.contains(kind) ? connectionOf(kind) : own);
            !damage.isEmpty())
            return OpenFailure{kind, damage};
    }
    // All are open and checked before any is migrated, so a bad file
    // leaves the others untouched.
    for (DbKind kind : DbFiles::allKinds())
        if (kinds.contains(kind) && !Schema::holdsDatabase(connectionOf(kind)))
            return OpenFailure{kind,
                               QCoreApplication::translate("TMDB", "the file holds no database")};
    for (DbKind kind : openingOrder) {
        QString reason;
        if (kinds.contains(kind) && !Schema::migrate(connectionOf(kind), kind, &reason))
            return OpenFailure{kind, reason};
    }
    return std::nullopt;
}

std::optional<TMDB::OpenFailure> TMDB::checkFilesWhole(const QString& folder,
                                                          const QString& password) {
    DbKeys keys(password);
    return checkFilesWhole(folder, keys);
}

std::optional<TMDB::OpenFailure> TMDB::checkFilesWhole(const QString& folder, DbKeys& keys) {
    return prepareFiles({}, ConnectionOf(), folder, keys, true, nullptr);
}

DbKeys& TMDB::runKeys() {
    if (!m_keys)
        m_keys = std::make_shared<DbKeys>(m_passwords.password());
    return *m_keys;
}

std::shared_ptr<DbKeys> TMDB::checkKeys() const {
    return m_keys ? m_keys : std::make_shared<DbKeys>(m_passwords.password());
}

bool TMDB::fail(const OpenFailure& failure, OpenFailure* report) {
    if (report)
        *report = failure;
    ADO_MAIN.close();
    ADO_USDA.close();
    ADO_CUST.close();
    return false;
}

bool TMDB::DataModuleCreate(OpenFailure* failure) {
    std::optional<OpenFailure> connectFailure =
        m_connecting.valid() ? m_connecting.get() : (lateOpen() ? connectSettings() : connectAll());
    if (lateOpen() && !connectFailure) {
        Cust_Settings = m_settingsRead;
        beginLateOpen();
    } else if (lateOpen()) {
        // Opened and checked as without a late open, in the same order, so
        // a failure is said as then.
        ADO_CUST.close();
        connectFailure = connectAll();
    }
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
    T_WEIGHT = make(ADO_USDA, DbNames::kWeight,
                    QStringLiteral("%1, %2, rowid").arg(DbNames::kNdbNo, DbNames::kWeightSeq),
                    DbNames::kNdbNo);
    T_DESC = make(ADO_USDA, DbNames::kDesc, QStringLiteral("%1, rowid").arg(DbNames::kLongDescKey));
    T_USDA = make(ADO_USDA, DbNames::kUsda, natural, DbNames::kNdbNo);
    T_MEAS = make(ADO_MAIN, DbNames::kMeas, QStringLiteral("%1, rowid").arg(DbNames::kMeasNameKey));
    T_MEAS_CONV =
        make(ADO_MAIN, DbNames::kMeasConv,
             QStringLiteral("%1, rowid").arg(DbNames::kMeasConvMeasId), DbNames::kMeasConvMeasId);

    T_MEAS_CONV->setMaster(T_MEAS, DbNames::kMeasId);
    T_USDA->setMaster(T_DESC, DbNames::kNdbNo);
    T_WEIGHT->setMaster(T_USDA, DbNames::kNdbNo);
    connect(T_DESC, &DbTable::currentChanged, this, &TMDB::DS_DESCDataChange);

    // Each table opens itself on first use and stays open to the end; a
    // detail opens on its master's row.
}

bool TMDB::loadCustSettings() {
    return ::loadCustSettings(ADO_CUST, Cust_Settings);
}

bool TMDB::writeCustRow(const QList<QPair<QString, QVariant>>& columns) {
    return ::writeCustRow(ADO_CUST, columns);
}

bool TMDB::Save_Cust_Settings() {
    return saveCustSettings(ADO_CUST, Cust_Settings, Program_Version);
}
