#pragma once

#include "data/cust_settings.h"
#include "data/db_files.h"
#include "data/db_keys.h"
#include "data/db_table.h"
#include "data/password_session.h"
#include "data/sql_database.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <future>
#include <memory>
#include <optional>

// The program's only door to its three databases: opens them, holds the
// working tables and the run's in-memory state, and offers the record
// services. Each run has one, which it hands to whatever needs it.
class StationChanges;

class TMDB : public QObject {
    Q_OBJECT
public:
    static const QString Program_Version;
    static constexpr int Cookbook_ID = 1;

    // passwords: the run's, for the files and a kitchen's server; outlives this.
    TMDB(const QString& programDir, PasswordSession& passwords, QObject* parent = nullptr);
    ~TMDB() override;

    QString Program_Dir; // ends with "/"
    PasswordSession& passwords() const { return m_passwords; }

    // What the run holds in memory besides its files, set up once by
    // startProcess for the program and the command line alike: the settings
    // row, and the user's nutrient list parsed from its N_Filter.
    CustSettings Cust_Settings;
    NutrientSelectionType Nutrient_Selection;

    // The database files not found in Program_Dir, in the order MAIN, CUST, USDA.
    QList<DbKind> missingDbFiles() const;

    struct OpenFailure {
        DbKind file = DbKind::Main;
        QString reason;
        bool onServer = false; // the kitchen's server, not a file
        // "Can not open database file: NAME\nREASON", as the start-up says
        // it; for the server "Can not open the kitchen's database on the
        // server\nREASON", the reason naming host and port.
        QString message() const;
    };

    // Starts connecting to the three files in the background (deriving their
    // key is the slowest step of the start-up), so the work overlaps the
    // toolkit's own start. Does nothing when a file is missing.
    // DataModuleCreate waits for it.
    void beginConnect();
    // Whether the user's own files are checked whole when they open (the
    // default: damage is found at once, not when some window reads it). A
    // caller whose every read reports a page it cannot read may leave it to
    // its reads; a file about to be migrated is checked all the same, so a
    // damaged one is never written to. Set before connecting.
    void setWholeCheck(bool whole) { m_wholeCheck = whole; }
    // The program's start: DataModuleCreate waits for the settings file
    // alone, and the main and USDA files are opened on a thread of their
    // own meanwhile; the first use of either connection waits for that
    // open, and a failure of it comes as lateOpenFailed. A settings file
    // that fails or must be migrated makes DataModuleCreate open all three
    // together after all, as without this. Set before beginConnect.
    void setLateOpen(bool late) { m_lateOpen = late; }
    // A shared kitchen: the main and USDA data on the PostgreSQL server of
    // this libpq connection string (the setting Database/Server), the
    // user's settings in the local file as ever; empty: the files. Set
    // before beginConnect.
    void setServer(const QString& connInfo) { m_server = connInfo; }
    bool onServer() const { return !m_server.isEmpty(); }
    // Why the kitchen's data may not be changed from here (a login that
    // may only read); empty when it may.
    QString writeRefusal() const { return ADO_MAIN.writeRefusal(); }
    static QString readOnlyStationText();
    // A test's hooks for every connection of this module (none by
    // default). Set before connecting.
    void setTestHooks(TestHooks* hooks);
    TestHooks* testHooks() const { return m_testHooks; }
    // The whole check of the user's files in folder, on connections of its
    // own: it may run on another thread while the program is in use. None
    // when both are sound.
    static std::optional<OpenFailure> checkFilesWhole(const QString& folder,
                                                         const QString& password);
    // The same with keys derived already, such as the run's own (fileKeys).
    static std::optional<OpenFailure> checkFilesWhole(const QString& folder, DbKeys& keys);
    // The keys this run opened its files with (none before it connects):
    // a check of the same files need not derive them again.
    std::shared_ptr<DbKeys> fileKeys() const { return m_keys; }
    // Those keys, or fresh ones of the run's password for a module that
    // never connected: what a whole check of the same folder opens with.
    std::shared_ptr<DbKeys> checkKeys() const;
    // Connects, opens the working tables, loads Cust_Settings (counting this
    // run) and reads the USDA release. Writes nothing when a file fails.
    bool DataModuleCreate(OpenFailure* failure = nullptr);
    bool isReady() const { return m_ready; }
    // From now on what other stations (or programs) save comes as
    // changedElsewhere, then dataChanged, through the event loop. The
    // program's windows want it; a one-off command does not.
    void followOtherStations();

    // Writes the exit-time settings back in one transaction.
    bool Save_Cust_Settings();

    QString usdaRelease() const;

    // Record services: whole-value lookups without regard to case, through
    // their own statements (the working tables' cursors never move).
    QString Get_Pantry_ID(const QString& name);
    QString Get_Pantry_Name(qint64 pantryId);
    bool Pantry_Exists(const QString& name);
    QString Get_Pantry_Meas(const QString& name);
    bool Rcpe_ID_Exists(const QString& recipeId);
    QString Get_Rcpe_ID(const QString& name);
    QString Get_Rcpe_Name(qint64 recipeId);
    bool Rcpe_Exists(const QString& name);
    QString Get_Meal_ID(const QString& name);
    QString Get_Meal_Name(qint64 mealId);
    bool Meal_Exists(const QString& name);
    QString Get_Group_ID(const QString& name);
    QString Get_Group_Name(qint64 groupId);

    // Usage checks over all rows of the child table, made before a delete.
    bool Pantry_In_Recipe(const QString& pantryId, QString& recipeName);
    QString Meas_In_Recipe(const QString& measName);
    bool Rcpe_In_Group(const QString& recipeId, QString& groupName);
    bool Rcpe_In_Meal(const QString& recipeId, QString& mealName);

    // The main database's queries.
    QStringList queryMeasNames(bool myListOnly);
    struct PantryCostRow {
        QString name;
        QString meas;
        double cost = 0;
        QDateTime costLastTouched;
        qint64 id = 0;
        qint64 version = 0;
    };
    QList<PantryCostRow> queryPantryCosts();

    // Writes some columns of the settings row in one transaction.
    bool writeCustRow(const QList<QPair<QString, QVariant>>& columns);

    SqlDatabase ADO_MAIN;
    SqlDatabase ADO_CUST;
    SqlDatabase ADO_USDA;

    // The working tables the screens walk; records are read and written
    // through the core's own statements otherwise.
    DbTable* T_MEAS = nullptr;
    DbTable* T_MEAS_CONV = nullptr;
    DbTable* T_DESC = nullptr;
    DbTable* T_USDA = nullptr;
    DbTable* T_WEIGHT = nullptr;

signals:
    // The current row of T_DESC changed (the USDA detail follows it).
    void DS_DESCDataChange();
    // A window of this program saved records that figures are computed
    // from (items, costs, recipes, meals, groups, conversions): open
    // analyses and overviews read their figures again.
    void dataChanged();
    // Another station or program saved or deleted in the kitchen: open
    // lists read their names again (dataChanged follows, for the figures).
    void changedElsewhere();
    // The main or USDA file could not be opened after DataModuleCreate
    // went on without them (setLateOpen): "Can not open database file:
    // NAME\nREASON", as the start-up says it. Both stay closed.
    void lateOpenFailed(const QString& message);

private:
    QString filePath(DbKind kind) const;
    SqlDatabase& connection(DbKind kind);
    void createTables();
    bool loadCustSettings();
    QVariant firstValue(const QString& sql, const QVariant& value);
    QVariant byName(const QString& table, const QString& nameColumn, const QString& name,
                    const QString& wanted);
    QString nameOrLost(const QString& table, const QString& keyColumn, qint64 key,
                       const QString& nameColumn, const QString& lost);
    QString idOf(const QString& table, const QString& nameColumn, const QString& name,
                 const QString& keyColumn);
    std::optional<qint64> firstParentUsing(const QString& childTable, const QString& column,
                                           const QVariant& value, const QString& parentColumn);

    static void sizeMainCache(SqlDatabase& main);
    static QString readUsdaRelease(SqlDatabase& usda);
    using ConnectionOf = std::function<SqlDatabase&(DbKind)>;
    std::optional<OpenFailure> connectAll();
    // Opens the files of kinds on their connections, checks them (whole
    // when asked or when one is migrated; a file of the folder not among
    // kinds on a connection of its own) and migrates them. Every file is
    // open and checked before any is migrated.
    static std::optional<OpenFailure> prepareFiles(const QList<DbKind>& kinds,
                                                    const ConnectionOf& connectionOf,
                                                    const QString& folder, DbKeys& keys,
                                                    bool wholeCheck, TestHooks* hooks);
    // connectAll for a kitchen on a server.
    std::optional<OpenFailure> connectServer();
    bool lateOpen() const { return m_lateOpen && !onServer(); }
    // The first part of a late open: the settings file, current and with
    // its row read. A failure here is no verdict (DataModuleCreate then
    // opens all three together).
    std::optional<OpenFailure> connectSettings();
    struct LateFiles;
    static std::unique_ptr<LateFiles> openLateFiles(const QString& folder, DbKeys& keys,
                                                    bool wholeCheck, TestHooks* hooks);
    DbKeys& runKeys(); // made on the first connect, with the password of the run
    void beginLateOpen();
    void finishLateOpen(); // on the first use of ADO_MAIN or ADO_USDA
    // A file opened with its derived key, else the password itself.
    static std::optional<OpenFailure> openFile(SqlDatabase& db, DbKind kind, const QString& path,
                                                DbKeys& keys, const QString& password);
    bool fail(const OpenFailure& failure, OpenFailure* report);

    PasswordSession& m_passwords;
    std::shared_ptr<DbKeys> m_keys;
    std::future<std::optional<OpenFailure>> m_connecting;
    std::future<std::unique_ptr<LateFiles>> m_lateOpening;
    CustSettings m_settingsRead; // by connectSettings, for Cust_Settings
    bool m_ready = false;
    bool m_wholeCheck = true;
    bool m_lateOpen = false;
    QString m_server; // a libpq connection string; never shown, it may hold a password
    TestHooks* m_testHooks = nullptr;
    QString m_usdaRelease;
    StationChanges* m_stationChanges = nullptr; // a child, once followed
};

// Moved in memory when a list of them grows.
Q_DECLARE_TYPEINFO(TMDB::PantryCostRow, Q_RELOCATABLE_TYPE);
