#pragma once

#include <QJsonValue>
#include <QVariant>
#include <QString>
#include <QStringList>

class SqlDatabase;

// The statements a backup reads and a restore writes a table with. Tables
// are our own plain names, written bare; columns are named as the database
// reports them, quoted (one nutrient column holds a "+").
namespace BackupSql {

// A stored value as the backup writes it: whole numbers stay whole.
QJsonValue jsonOf(const QVariant& value);

// The database's own column names of a table, in table order.
QStringList columnsOf(SqlDatabase& db, const QString& table);
// Every row of the table, in its stored order.
QString selectAll(const QString& table, const QStringList& columns);
// One row into the table, a "?" for each column.
QString insertInto(const QString& table, const QStringList& columns);

// The database's own names of the given columns of a table, matched
// without regard to case (a server names its columns in lower case);
// empty, with "<where>: TABLE has no column "NAME"" for the first it lacks.
QStringList columnsMatching(SqlDatabase& db, const QString& table, const QStringList& given,
                            const QString& where, QString* error);
// Whether the table holds the rows written into it; else why not.
bool countMatches(SqlDatabase& db, const QString& table, qint64 expected, const QString& where,
                  QString* error);

} // namespace BackupSql
