#pragma once

#include <QString>
#include <QStringList>

class SqlDatabase;

// The cooks of a shared kitchen: a login role each on the kitchen's
// PostgreSQL server, a member of one of two group roles of the kitchen's
// database. Cooks read and write the kitchen's rows and read the USDA
// tables; read-only cooks only read. The tables belong to the role that
// made the kitchen, so no cook can change the schema.
namespace KitchenCooks {
struct Result {
    bool ok = false;
    QStringList done; // one line each
    QString error;    // names the server; never the password
};

// Makes the two group roles if missing and grants them their rights on the
// kitchen's tables, inside the caller's transaction on main.
bool grantToCooks(SqlDatabase& main, QString* error);

// A login for a cook, its password stored only as the verifier libpq
// computes; with readOnly, one that may only read. Names are kept in
// lower case, as the server keeps names given without quotes.
Result add(const QString& connInfo, const QString& name, const QString& password, bool readOnly);
// Only a cook of this kitchen's is removed, never another role.
Result remove(const QString& connInfo, const QString& name);
// "NAME\tcook" or "NAME\tread-only", in name order.
Result list(const QString& connInfo);
} // namespace KitchenCooks
