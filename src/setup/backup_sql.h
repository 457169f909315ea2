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

} // namespace BackupSql
