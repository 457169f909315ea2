#pragma once

#include "setup/backup_reader.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class QIODevice;
class SqlDatabase;

// Fills the two files from a backup as it is read, each row inserted as it
// comes, in one transaction on each file (without settings, the main part
// alone: the settings part is passed over unread). Every check of the document runs
// to its end, so a document with several faults is refused for the one a
// check of the whole would name first (the format before the version before
// the tables of main, then of settings), and none of its rows stays.
class BackupLoader : public BackupEvents {
public:
    BackupLoader(SqlDatabase& main, SqlDatabase* settings);

    bool load(QIODevice& document, QString* error);

    void topValue(const QString& key, const QJsonValue& value) override;
    void part(const QString& name, bool isObject) override;
    void table(const QString& name, bool isObject) override;
    void columns(const QList<QJsonValue>& columns, bool isArray) override;
    void rows(bool isArray) override;
    void row(const QVariantList& values, RowShape shape) override;
    void tableEnd() override;

private:
    struct KeyPlace {
        int name = -1;
        int folded = -1;
        QString keyColumn;
        QString error;
    };
    // A table as the document gives it, with the first fault of each kind.
    struct TableState {
        bool seen = false;
        QStringList columns;
        bool rowsArray = false;
        QString insert;
        QList<KeyPlace> keys;
        qint64 rowCount = 0;
        QString columnError;
        QString emptyError;
        QString orderError;
        QString shapeError;
    };
    struct PartState {
        QString name;
        SqlDatabase* db = nullptr;
        QStringList tables;
        bool seen = false;
        QString unknownTable;
        QHash<QString, TableState> states;
    };

    void note(QString* slot, const QString& text);
    void checkFoldedKeys(TableState& state, const QVariantList& values);
    void insert(const QString& table, const TableState& state, const QVariantList& values);
    QString firstFault() const;
    QString firstFault(const PartState& part) const;
    bool clearTables(QString* error);
    bool countsMatch(const PartState& part, QString* error) const;

    PartState m_main;
    PartState m_settings;
    QJsonValue m_format;
    QJsonValue m_version;
    QString m_repeatedPart;
    PartState* m_part = nullptr;
    QString m_tableName;
    TableState* m_table = nullptr;
    QString m_sqlError;
    bool m_refused = false;
};
