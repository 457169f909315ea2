#include "setup/backup.h"

#include "data/db_names.h"
#include "data/sql_database.h"
#include "setup/backup_loader.h"
#include "setup/backup_sql.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

using BackupSql::jsonOf;

// QJsonDocument's indented text of an array standing at the given depth:
// each line after the first moved in by four spaces a level. Its strings
// hold no raw line end (they are escaped), so every '\n' is one of its own.
QByteArray indentedArray(const QJsonArray& array, int depth) {
    QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Indented);
    text.chop(1); // the document's closing line end
    return text.replace('\n', '\n' + QByteArray(4 * depth, ' '));
}

// A key or a scalar as QJsonDocument writes it.
QByteArray jsonText(const QJsonValue& value) {
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

// QJsonObject keeps its keys in this order, so the document did too.
QStringList sortedKeys(QStringList keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Writes the object of one file's tables at depth 1 of the document, each
// row as it is read.
class PartWriter {
public:
    PartWriter(SqlDatabase& db, QIODevice& out) : m_db(db), m_out(out) {}

    bool write(const QStringList& tables) {
        const SqlFailureWatch watch(m_db);
        m_out.write("{\n");
        const QStringList keys = sortedKeys(tables);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            writeTable(keys.at(i));
            m_out.write(i + 1 < keys.size() ? "\n        },\n" : "\n        }\n");
        }
        m_out.write("    }");
        if (watch.failed()) {
            m_error = watch.readFailureText();
            return false;
        }
        return true;
    }
    QString error() const { return m_error; }

private:
    void writeTable(const QString& table) {
        const QStringList columns = BackupSql::columnsOf(m_db, table);
        m_out.write("        " + jsonText(table) + ": {\n            \"columns\": " +
                    indentedArray(QJsonArray::fromStringList(columns), 3) +
                    ",\n            \"rows\": [\n");
        SqlQuery rows = m_db.query(BackupSql::selectAll(table, columns));
        bool first = true;
        while (rows.next()) {
            QJsonArray row;
            for (int column = 0; column < columns.size(); ++column)
                row.append(jsonOf(rows.value(column)));
            m_out.write(first ? "                " : ",\n                ");
            m_out.write(indentedArray(row, 4));
            first = false;
        }
        m_out.write(first ? "            ]" : "\n            ]");
    }

    SqlDatabase& m_db;
    QIODevice& m_out;
    QString m_error;
};

} // namespace

namespace Backup {

const QStringList& mainTables() {
    static const QStringList kTables = {
        DbNames::kPantry,    DbNames::kMeas,       DbNames::kMeasConv,
        DbNames::kRecipe,    DbNames::kIngredient, DbNames::kMeal,
        DbNames::kMealChild, DbNames::kGroup,      DbNames::kGroupChild};
    return kTables;
}

QStringList usdaTables() {
    return {DbNames::kDesc, DbNames::kUsda, DbNames::kWeight, DbNames::kBrand, DbNames::kVersion};
}

const QStringList& settingsTables() {
    static const QStringList kTables = {DbNames::kCust, DbNames::kDesktop, DbNames::kNutrNames};
    return kTables;
}

bool write(SqlDatabase& main, SqlDatabase& settings, QIODevice& out, QString* error) {
    // The keys in QJsonObject's order: format, main, settings, version.
    out.write("{\n    \"format\": " + jsonText(kFormatName) + ",\n    \"main\": ");
    PartWriter mainPart(main, out);
    if (!mainPart.write(mainTables())) {
        *error = mainPart.error();
        return false;
    }
    out.write(",\n    \"settings\": ");
    PartWriter settingsPart(settings, out);
    if (!settingsPart.write(settingsTables())) {
        *error = settingsPart.error();
        return false;
    }
    out.write(",\n    \"version\": " + QByteArray::number(kFormatVersion) + "\n}\n");
    return true;
}

QByteArray write(SqlDatabase& main, SqlDatabase& settings, QString* error) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    return write(main, settings, out, error) ? out.buffer() : QByteArray();
}

bool restore(QIODevice& document, SqlDatabase& main, SqlDatabase& settings, QString* error) {
    BackupLoader loader(main, &settings);
    return loader.load(document, error);
}

bool restoreMain(QIODevice& document, SqlDatabase& main, QString* error) {
    BackupLoader loader(main, nullptr);
    return loader.load(document, error);
}

bool restore(const QByteArray& document, SqlDatabase& main, SqlDatabase& settings, QString* error) {
    QBuffer in;
    in.setData(document);
    in.open(QIODevice::ReadOnly);
    return restore(in, main, settings, error);
}

} // namespace Backup
