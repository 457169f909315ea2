/*
 * Cooks are ordinary PostgreSQL login roles, told apart by membership in one of two group roles
 * named after the current database. grantToCooks makes those groups and their rights on the
 * caller's connection; add, remove and list each open a connection of their own and work the group
 * names out again. The server's role catalogue is the only state they share, so add finds its
 * group only once grantToCooks has run and been committed. Names are bound as parameters where
 * they are compared, and quoted by libpq where they become part of a statement.
 */
#include "setup/kitchen_cooks.h"

#include "data/sql_database.h"

#include <QCoreApplication>
#include <libpq-fe.h>
#include <memory>

namespace {

// The group roles are the database's own, so two kitchens on one server
// keep their cooks apart.
struct Groups {
    QString cooks;
    QString readOnly;
};

// A database "Home" gives the groups "home_cooks" and "home_readonly".
Groups groupsOf(SqlDatabase& main) {
    const QString database = main.scalar(QStringLiteral("SELECT current_database()")).toString();
    // Lower case: the connection folds the names it quotes, as the server
    // folds names it is given plain.
    return {(database + QStringLiteral("_cooks")).toLower(),
            (database + QStringLiteral("_readonly")).toLower()};
}

using PqText = std::unique_ptr<char, decltype(&PQfreemem)>;

// Takes ownership of a string libpq allocated and frees it with libpq's own function. Null,
// libpq's sign of failure, becomes an empty string, which callers test for.
QString fromPq(char* text) {
    const PqText owned(text, &PQfreemem);
    return owned ? QString::fromUtf8(owned.get()) : QString();
}

// A role's name as SQL names it, quoted by libpq; empty when libpq cannot.
QString identifier(SqlDatabase& db, const QString& name) {
    // The length passed on is in bytes, not characters: "Zoë" has three characters but four bytes
    // in UTF-8.
    const QByteArray utf8 = name.toUtf8();
    return fromPq(PQescapeIdentifier(db.serverHandle(), utf8.constData(), size_t(utf8.size())));
}

// The name is compared exactly and as a plain value, so callers pass it already in lower case and
// unquoted. pg_roles covers the whole server, not just this database.
bool roleExists(SqlDatabase& db, const QString& name) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {name})
               .toInt() > 0;
}

// Stops at the first failure. Statements that ran before it are undone only by rolling back the
// caller's transaction.
bool execAll(SqlDatabase& db, const QStringList& statements) {
    for (const QString& sql : statements)
        if (!db.exec(sql))
            return false;
    return true;
}

// The kitchen's database on a connection of its own, or why not.
bool openKitchen(SqlDatabase& db, const QString& connInfo, KitchenCooks::Result& result) {
    if (db.openServer(connInfo))
        return true;
    result.error = db.lastError();
    return false;
}

// Which group the role is a member of; empty for none of this kitchen's.
QString groupOf(SqlDatabase& db, const Groups& groups, const QString& name) {
    // The catalogue is joined twice, once for the member and once for the group. For a role in
    // both groups the order puts "_cooks" before "_readonly", so the answer does not vary.
    return db
        .scalar(QStringLiteral("SELECT g.rolname FROM pg_auth_members m "
                               "JOIN pg_roles r ON r.oid = m.member "
                               "JOIN pg_roles g ON g.oid = m.roleid "
                               "WHERE r.rolname = ? AND g.rolname IN (?, ?) ORDER BY 1"),
                {name, groups.cooks, groups.readOnly})
        .toString();
}

} // namespace

namespace KitchenCooks {

// Reads first, then runs the collected statements in one go. It neither begins nor commits, so
// after false the caller has to roll back. Repeating it is harmless: existing groups are skipped
// and the grants can be given again. The error pointer must not be null.
bool grantToCooks(SqlDatabase& main, QString* error) {
    // Set up before the first query, so that one check below covers all the lookups in between.
    const SqlFailureWatch watch(main);
    const Groups groups = groupsOf(main);
    QStringList statements;
    // PostgreSQL has no CREATE ROLE IF NOT EXISTS, hence the lookup. The new roles go first in the
    // list because the grants name them.
    for (const QString& group : {groups.cooks, groups.readOnly}) {
        if (!roleExists(main, group))
            statements << QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(identifier(main, group));
    }
    const QString cooks = identifier(main, groups.cooks);
    const QString readOnly = identifier(main, groups.readOnly);
    // Not lowered like the group names: this must match the existing database exactly.
    const QString database =
        identifier(main, main.scalar(QStringLiteral("SELECT current_database()")).toString());
    // An empty name would leave a hole in the statements, so nothing is run unless all three could
    // be quoted.
    if (watch.failed() || cooks.isEmpty() || readOnly.isEmpty() || database.isEmpty()) {
        *error = watch.failed() ? watch.reason()
                                : QCoreApplication::translate("KitchenCooks",
                                                              "the roles' names cannot be quoted");
        return false;
    }
    // Tables made later by the owner's migrations get the same rights.
    const QString future = QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public ");
    // The order matters: the REVOKE on the version table must follow the GRANT on all tables,
    // which would otherwise give the rights back. Default privileges cover only what the role
    // running them creates later, so this has to run as the tables' owner.
    statements << QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2, %3")
                      .arg(database, cooks, readOnly)
               << QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC")
               << QStringLiteral("GRANT USAGE ON SCHEMA public TO %1, %2").arg(cooks, readOnly)
               << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA "
                                 "public TO %1")
                      .arg(cooks)
               << QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public "
                                 "TO %1")
                      .arg(cooks)
               << QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(readOnly)
               // The schema's version is the owner's to change, with the schema.
               << QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON public.norvane_schema_version "
                                 "FROM %1")
                      .arg(cooks)
               << future + QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO %1")
                               .arg(cooks)
               << future + QStringLiteral("GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO %1")
                               .arg(cooks)
               << future + QStringLiteral("GRANT SELECT ON TABLES TO %1").arg(readOnly);
    if (execAll(main, statements))
        return true;
    *error = main.lastError();
    return false;
}

// Each early return leaves ok false with the reason in error; ok turns true only after the commit.
Result add(const QString& connInfo, const QString& givenName, const QString& password,
           bool readOnly) {
    Result result;
    // Lowered before the lookup and the CREATE ROLE, so "Anna" and "anna" are the same cook.
    const QString name = givenName.toLower();
    if (name.trimmed().isEmpty() || password.isEmpty()) {
        result.error = name.trimmed().isEmpty()
                           ? QCoreApplication::translate("KitchenCooks", "a cook needs a name")
                           : QCoreApplication::translate(
                                 "KitchenCooks", "a cook needs a password (on standard input)");
        return result;
    }
    SqlDatabase db;
    if (!openKitchen(db, connInfo, result))
        return result;
    const Groups groups = groupsOf(db);
    const QString group = readOnly ? groups.readOnly : groups.cooks;
    // Without its group the cook would have no rights to inherit.
    if (!roleExists(db, group)) {
        result.error = QCoreApplication::translate(
                           "KitchenCooks",
                           "%1 holds no kitchen's cooks; make the kitchen with norvane-db create "
                           "--server")
                           .arg(db.displayName());
        return result;
    }
    // Roles belong to the whole server, so a name taken by another kitchen or by an unrelated role
    // is refused too.
    if (roleExists(db, name)) {
        result.error =
            QCoreApplication::translate("KitchenCooks", "a role named %1 exists already on %2")
                .arg(name, db.displayName());
        return result;
    }
    // Only the verifier reaches the server, so no log of the statement
    // holds the password itself.
    const QByteArray user = name.toUtf8();
    const QByteArray secret = password.toUtf8();
    // Naming the method keeps libpq from asking the server for its default one.
    const QString verifier = fromPq(PQencryptPasswordConn(db.serverHandle(), secret.constData(),
                                                          user.constData(), "scram-sha-256"));
    const QByteArray verifierUtf8 = verifier.toUtf8();
    // The result already carries its surrounding quotes, which is why the statement below has none
    // around %2.
    const QString literal = fromPq(
        PQescapeLiteral(db.serverHandle(), verifierUtf8.constData(), size_t(verifierUtf8.size())));
    const QString role = identifier(db, name);
    // All three steps report failure as an empty string. libpq ends its messages with a line
    // break, hence the trimming.
    if (verifier.isEmpty() || literal.isEmpty() || role.isEmpty()) {
        result.error = QString::fromUtf8(PQerrorMessage(db.serverHandle())).trimmed();
        return result;
    }
    // IN ROLE joins the group in the same statement, so no login is ever left without its group.
    SqlTransaction work(db);
    if (!db.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2 IN ROLE %3")
                     .arg(role, literal, identifier(db, group))) ||
        !work.commit()) {
        result.error = db.lastError();
        return result;
    }
    result.done << (readOnly
                        ? QCoreApplication::translate("KitchenCooks",
                                                      "Added the read-only cook %1 on %2")
                        : QCoreApplication::translate("KitchenCooks", "Added the cook %1 on %2"))
                       .arg(name, db.displayName());
    result.ok = true;
    return result;
}

Result remove(const QString& connInfo, const QString& givenName) {
    Result result;
    const QString name = givenName.toLower();
    SqlDatabase db;
    if (!openKitchen(db, connInfo, result))
        return result;
    // This guards the DROP below: the owner, a group role or another kitchen's cook is refused
    // unless it is a member of one of these two groups.
    if (groupOf(db, groupsOf(db), name).isEmpty()) {
        result.error =
            QCoreApplication::translate("KitchenCooks", "%1 is no cook of the kitchen on %2")
                .arg(name, db.displayName());
        return result;
    }
    // The server refuses to drop a role that still owns objects or holds rights of its own; the
    // role then stays and its message is passed on.
    if (!db.exec(QStringLiteral("DROP ROLE %1").arg(identifier(db, name)))) {
        result.error = db.lastError();
        return result;
    }
    result.done << QCoreApplication::translate("KitchenCooks", "Removed the cook %1 from %2")
                       .arg(name, db.displayName());
    result.ok = true;
    return result;
}

Result list(const QString& connInfo) {
    Result result;
    SqlDatabase db;
    if (!openKitchen(db, connInfo, result))
        return result;
    const Groups groups = groupsOf(db);
    const SqlFailureWatch watch(db);
    // A role in both groups gives two lines, the "cook" one first.
    SqlQuery cooks = db.query(QStringLiteral("SELECT r.rolname, g.rolname FROM pg_auth_members m "
                                             "JOIN pg_roles r ON r.oid = m.member "
                                             "JOIN pg_roles g ON g.oid = m.roleid "
                                             "WHERE g.rolname IN (?, ?) ORDER BY 1, 2"));
    cooks.bind(1, groups.cooks).bind(2, groups.readOnly);
    while (cooks.next())
        result.done << cooks.value(0).toString() + QLatin1Char('\t') +
                           (cooks.value(1).toString() == groups.readOnly
                                ? QStringLiteral("read-only")
                                : QStringLiteral("cook"));
    // A failed read ends the loop just as the last row does; only the watch tells them apart. The
    // lines gathered so far are dropped, lest a partial list pass for the whole.
    if (watch.failed()) {
        result.error = watch.reason();
        result.done.clear();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace KitchenCooks
