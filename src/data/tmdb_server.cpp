// A shared kitchen: the main and USDA data on a PostgreSQL server, each
// user's settings, lists and layout in that user's own local file.
#include "data/schema.h"
#include "data/tmdb.h"

#include <QCoreApplication>

namespace {

// The USDA tables sit in a schema of their own (read-only for cooks); the
// main connection finds them too, by their plain names.
const QString kUsdaSchema = QStringLiteral("usda");

QStringList searchPathOf(DbKind kind) {
    return kind == DbKind::Usda ? QStringList{kUsdaSchema}
                                : QStringList{QStringLiteral("public"), kUsdaSchema};
}

QString missingText(DbKind kind) {
    return kind == DbKind::Usda
               ? QCoreApplication::translate("TMDB", "the database holds no USDA tables; make "
                                                     "them with norvane-db create --server")
               : QCoreApplication::translate("TMDB", "the database holds no kitchen; make one "
                                                     "with norvane-db create --server");
}

} // namespace

std::optional<TMDB::OpenFailure> TMDB::connectServer() {
    // The settings file is opened, checked and migrated as with the others
    // local; the main file of the folder, if any, is not the kitchen's.
    DbKeys& keys = runKeys();
    ADO_CUST.setTestHooks(m_testHooks);
    if (auto failure =
            openFile(ADO_CUST, DbKind::Cust, filePath(DbKind::Cust), keys, keys.password()))
        return failure;
    const bool migrating = ADO_CUST.schemaVersion() != Schema::currentVersion(DbKind::Cust);
    if (const QString damage = m_wholeCheck || migrating ? Schema::damage(ADO_CUST) : QString();
        !damage.isEmpty())
        return OpenFailure{DbKind::Cust, damage};
    if (!Schema::holdsDatabase(ADO_CUST))
        return OpenFailure{DbKind::Cust,
                           QCoreApplication::translate("TMDB", "the file holds no database")};
    const QList<DbKind> onServer{DbKind::Main, DbKind::Usda};
    for (DbKind kind : onServer) {
        SqlDatabase& db = connection(kind);
        db.setTestHooks(m_testHooks);
        if (!db.openServer(m_server, searchPathOf(kind),
                           [this] { return m_passwords.serverPassword(); }))
            return OpenFailure{kind, db.lastError(), true};
    }
    // Both are found and current before either is migrated.
    for (DbKind kind : onServer) {
        const SqlFailureWatch watch(connection(kind));
        if (!Schema::holdsDatabase(connection(kind)))
            return OpenFailure{kind, watch.failed() ? watch.reason() : missingText(kind), true};
    }
    for (DbKind kind : {DbKind::Main, DbKind::Usda, DbKind::Cust}) {
        QString reason;
        if (!Schema::migrate(connection(kind), kind, &reason))
            return OpenFailure{kind, reason, kind != DbKind::Cust};
    }
    // A login the server lets only read (a read-only cook) is refused at
    // every write here, in the one message, before the server is asked;
    // the user's own settings file stays theirs to write.
    const SqlFailureWatch watch(ADO_MAIN);
    const bool mayWrite = ADO_MAIN
                              .scalar(QStringLiteral("SELECT has_table_privilege(?, 'INSERT')"),
                                      {QStringLiteral("public.t_pantry")})
                              .toBool();
    if (watch.failed())
        return OpenFailure{DbKind::Main, watch.reason(), true};
    for (DbKind kind : onServer)
        connection(kind).setWriteRefusal(mayWrite ? QString() : readOnlyStationText());
    return std::nullopt;
}

QString TMDB::readOnlyStationText() {
    return QCoreApplication::translate("TMDB", "This station may look but not change the kitchen.");
}
