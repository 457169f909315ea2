/*
 * Rebuilds database tables from a JSON backup while the document is still being read. load opens
 * the transactions, empties the tables and starts the reader, whose calls descend from part to
 * table, columns, rows and row, then tableEnd. m_part and m_table say where the reader stands; a
 * null one makes the calls below it do nothing. Faults are stored instead of ending the read, and
 * the first one stored stops further inserts while the checks go on. After the read, firstFault
 * picks the one to report, row counts are compared, and the commits follow.
 */
#include "setup/backup_loader.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/sql_database.h"
#include "setup/backup.h"
#include "setup/backup_sql.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <optional>

// Both databases are borrowed and must outlive the loader. A null settings pointer is how a
// restore of main alone is asked for; the later steps test the db pointer for it.
BackupLoader::BackupLoader(SqlDatabase& main, SqlDatabase* settings) {
    m_main.name = QStringLiteral("main");
    m_main.db = &main;
    m_main.tables = Backup::mainTables();
    m_settings.name = QStringLiteral("settings");
    m_settings.db = settings;
    m_settings.tables = Backup::settingsTables();
}

// Keeps the first text given for a slot and drops later ones. The refusal flag is set either way,
// which is what stops row from inserting.
void BackupLoader::note(QString* slot, const QString& text) {
    if (slot->isEmpty())
        *slot = text;
    m_refused = true;
}

// Both values are just stored and judged in firstFault after the read, because a backup with
// sorted keys gives its version last, after the tables. Any key other than "format" lands in
// m_version.
void BackupLoader::topValue(const QString& key, const QJsonValue& value) {
    (key == QLatin1String("format") ? m_format : m_version) = value;
}

void BackupLoader::part(const QString& name, bool isObject) {
    PartState& part = name == m_main.name ? m_main : m_settings;
    // A part that is no object holds no table: each is missing.
    m_part = nullptr;
    // A repeated part leaves m_part null, so its tables cannot add to the states gathered from the
    // first one.
    if (part.seen) {
        note(&m_repeatedPart,
             QCoreApplication::translate("Backup", "\"%1\" appears twice in the backup").arg(name));
        return;
    }
    part.seen = true;
    // A part without a database is marked as seen but never entered, so its tables pass by
    // unchecked.
    if (isObject && part.db)
        m_part = &part;
}

void BackupLoader::table(const QString& name, bool isObject) {
    // Cleared before the lookup in states below, since adding an entry to a QHash can move the
    // others and leave an old pointer dangling.
    m_table = nullptr;
    m_tableName = name;
    if (!m_part)
        return;
    // The smallest unknown name is kept: with "Zeta" and then "Alpha" in the document, "Alpha" is
    // reported. m_table stays null, so the rows of such a table are skipped.
    if (!m_part->tables.contains(name)) {
        // A check of the whole would meet the first of them in key order.
        if (m_part->unknownTable.isEmpty() || name < m_part->unknownTable)
            m_part->unknownTable = name;
        m_refused = true;
        return;
    }
    TableState& state = m_part->states[name];
    if (state.seen) {
        note(&state.orderError,
             QCoreApplication::translate("Backup", "%1: the table \"%2\" appears twice")
                 .arg(m_part->name, name));
        return;
    }
    state.seen = true;
    m_table = &state;
    // A table that is no object has no columns, so closing it at once records it as empty. A
    // further tableEnd for it then finds m_table null and does nothing.
    if (!isObject)
        tableEnd();
}

void BackupLoader::columns(const QList<QJsonValue>& columns, bool isArray) {
    if (!m_table)
        return;
    TableState& state = *m_table;
    // An earlier list that was refused left columns empty, so its error text has to be tested as
    // well to recognise a second list.
    if (!state.columns.isEmpty() || !state.columnError.isEmpty()) {
        note(&state.orderError,
             QCoreApplication::translate("Backup", "%1: %2 lists its columns twice")
                 .arg(m_part->name, m_tableName));
        return;
    }
    // Leaving the columns empty is enough here: tableEnd turns that into the fault.
    if (!isArray)
        return;
    // A value that is no text names no column by its text either.
    QStringList given;
    for (const QJsonValue& column : columns)
        given << column.toVariant().toString();
    QString error;
    const QStringList names =
        BackupSql::columnsMatching(*m_part->db, m_tableName, given, m_part->name, &error);
    if (!error.isEmpty()) {
        note(&state.columnError, error);
        return;
    }
    state.columns = names;
    if (names.isEmpty())
        return;
    state.insert = BackupSql::insertInto(m_tableName, names);
    // Where the looked-up names of the table and their folded twins sit.
    for (const FoldedKey& key : foldedKeys()) {
        if (key.table.compare(m_tableName, Qt::CaseInsensitive) != 0)
            continue;
        // The places index names, and checkFoldedKeys uses them on a row's values. With the name
        // at 1 and its folded twin at 4, it compares values 1 and 4. A place of -1 means not
        // found, and a pair lacking either column is not checked.
        KeyPlace place{-1, -1, key.keyColumn, {}};
        for (int column = 0; column < names.size(); ++column) {
            if (names.at(column).compare(key.column, Qt::CaseInsensitive) == 0)
                place.name = column;
            if (names.at(column).compare(key.keyColumn, Qt::CaseInsensitive) == 0)
                place.folded = column;
        }
        if (place.name >= 0 && place.folded >= 0)
            state.keys << place;
    }
}

void BackupLoader::rows(bool isArray) {
    if (!m_table)
        return;
    // The rows are written as they come, so they need their columns first;
    // a backup of this program lists them first.
    if (m_table->columns.isEmpty() && m_table->columnError.isEmpty() && isArray)
        note(&m_table->orderError,
             QCoreApplication::translate("Backup", "%1: %2 lists its rows before its columns")
                 .arg(m_part->name, m_tableName));
    // An empty array still counts as rows, so a table without a single row passes tableEnd.
    m_table->rowsArray = isArray;
}

// A looked-up name's stored folded twin must be the fold of the name, or the
// lookups would miss the row. One left null stays null, as it was stored.
void BackupLoader::checkFoldedKeys(TableState& state, const QVariantList& values) {
    for (KeyPlace& key : state.keys) {
        const QVariant name = values.at(key.name);
        const QString text = name.typeId() == QMetaType::QString ? name.toString() : QString();
        const QVariant folded = values.at(key.folded);
        const QString foldedText =
            folded.typeId() == QMetaType::QString ? folded.toString() : QString();
        // A folded value that is neither null nor text is compared as an empty text, while the
        // message shows the value as it was given.
        if (!folded.isNull() && foldedText != foldKey(text))
            note(&key.error,
                 QCoreApplication::translate(
                     "Backup", "%1: the row of %2 named \"%3\" has %4 \"%5\", not the folded "
                               "name")
                     .arg(m_part->name, m_tableName, text, key.keyColumn, folded.toString()));
    }
}

void BackupLoader::row(const QVariantList& values, RowShape shape) {
    if (!m_table)
        return;
    TableState& state = *m_table;
    // Counted before any check, so that countsMatch compares the database with what the document
    // holds, not with what was inserted.
    ++state.rowCount;
    if (state.columns.isEmpty())
        return;
    // The length must be checked before the values are used by position: checkFoldedKeys reads
    // them with at(), and the insert has one value for each column.
    if (shape == RowShape::NotArray || values.size() != state.columns.size()) {
        note(&state.shapeError,
             QCoreApplication::translate("Backup", "%1: a row of %2 does not match its columns")
                 .arg(m_part->name, m_tableName));
        return;
    }
    if (shape == RowShape::OtherValue) {
        note(&state.shapeError,
             QCoreApplication::translate("Backup", "%1: a row of %2 holds a value of another shape")
                 .arg(m_part->name, m_tableName));
        return;
    }
    checkFoldedKeys(state, values);
    // The flag is read after checkFoldedKeys, so a row that fails there is not inserted itself.
    if (!m_refused)
        insert(m_tableName, state, values);
}

void BackupLoader::insert(const QString& table, const TableState& state,
                          const QVariantList& values) {
    // m_part is set here because m_table is only ever set under a part; this relies on the reader
    // ending a table before it starts the next part.
    SqlQuery query = m_part->db->query(state.insert);
    query.bindAll(values);
    if (!query.exec())
        note(&m_sqlError, QStringLiteral("%1: %2").arg(table, query.error()));
}

void BackupLoader::tableEnd() {
    if (!m_table)
        return;
    // A table whose columns were refused already has its fault, so it is not called empty too.
    if (m_table->columnError.isEmpty() && (m_table->columns.isEmpty() || !m_table->rowsArray))
        note(&m_table->emptyError,
             QCoreApplication::translate("Backup", "%1: %2 has no columns or no rows")
                 .arg(m_part->name, m_tableName));
    m_table = nullptr;
}

QString BackupLoader::firstFault(const PartState& part) const {
    if (!part.unknownTable.isEmpty())
        return QCoreApplication::translate("Backup",
                                           "%1: the table \"%2\" is not one a backup holds")
            .arg(part.name, part.unknownTable);
    // Goes by the part's own table list, not the document's order. A faulty recipe table is thus
    // named before a missing meal table, wherever the two stand.
    for (const QString& table : part.tables) {
        // For a table that never came, value() gives a default state, whose seen is false.
        const TableState state = part.states.value(table);
        if (!state.seen)
            return QCoreApplication::translate("Backup", "%1: the table \"%2\" is missing")
                .arg(part.name, table);
        // The order decides the message. Rows without any columns set both orderError and
        // emptyError, and the table is reported as having no columns.
        for (const QString& fault :
             {state.columnError, state.emptyError, state.orderError, state.shapeError})
            if (!fault.isEmpty())
                return fault;
        for (const KeyPlace& key : state.keys)
            if (!key.error.isEmpty())
                return key.error;
    }
    return QString();
}

QString BackupLoader::firstFault() const {
    if (m_format.toString() != Backup::kFormatName)
        return QCoreApplication::translate("Backup", "not a backup of this program");
    // A version of 1.5 differs from its floor and is refused here; 2 passes and is refused below
    // as another version. The bound of 1e9 keeps the later cast to qint64 in range.
    const double version = m_version.toDouble();
    // 1 and 1.0 are the same number; "1" is text.
    if (!m_version.isDouble() || version != std::floor(version) || qAbs(version) > 1e9)
        return QCoreApplication::translate("Backup", "the format version is not a whole number: %1")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{m_version})
                                       .toJson(QJsonDocument::Compact)
                                       .mid(1)
                                       .chopped(1)));
    if (qint64(version) != Backup::kFormatVersion)
        return QCoreApplication::translate(
                   "Backup", "a backup of format version %1; this program reads version %2")
            .arg(qint64(version))
            .arg(Backup::kFormatVersion);
    if (!m_repeatedPart.isEmpty())
        return m_repeatedPart;
    for (const PartState* part : {&m_main, &m_settings}) {
        const QString fault = part->db ? firstFault(*part) : QString();
        if (!fault.isEmpty())
            return fault;
    }
    // The settings file is read as its single row at every start.
    const qint64 settingsRows = m_settings.states.value(DbNames::kCust).rowCount;
    if (m_settings.db && settingsRows != 1)
        return QCoreApplication::translate(
                   "Backup", "settings: T_CUST must hold the one settings row; it holds %1")
            .arg(settingsRows);
    // Comes last, so a fault in the document is named ahead of a failed insert. An empty result
    // means that nothing was found.
    return m_sqlError;
}

// The files were made fresh with their seed rows; the backup's replace them.
bool BackupLoader::clearTables(QString* error) {
    for (const PartState* part : {&m_main, &m_settings})
        for (const QString& table : part->db ? part->tables : QStringList())
            if (!part->db->exec(QStringLiteral("DELETE FROM %1").arg(table))) {
                *error = part->db->lastError();
                return false;
            }
    return true;
}

// How many rows each table of a file holds against the document's.
bool BackupLoader::countsMatch(const PartState& part, QString* error) const {
    // A part without a database has nothing to compare and counts as matching.
    for (const QString& table : part.db ? part.tables : QStringList())
        if (!BackupSql::countMatches(*part.db, table, part.states.value(table).rowCount, part.name,
                                     error))
            return false;
    return true;
}

// The states gathered during a read are not reset, so each document needs a new loader.
bool BackupLoader::load(QIODevice& document, QString* error) {
    // Both files are filled before either commits, so a refused row in the
    // settings leaves the main file as it was.
    SqlTransaction mainWork(*m_main.db);
    // Stays empty when main is restored alone, and the tests below then pass over it.
    std::optional<SqlTransaction> settingsWork;
    if (m_settings.db)
        settingsWork.emplace(*m_settings.db);
    if (!mainWork.isActive() || (settingsWork && !settingsWork->isActive())) {
        *error = mainWork.isActive() ? m_settings.db->lastError() : m_main.db->lastError();
        return false;
    }
    // Has to come before the read, which already inserts the new rows.
    if (!clearTables(error))
        return false;
    QString unreadable;
    // Text that cannot be parsed is reported ahead of any fault noted up to that point.
    if (!BackupReader::read(document, *this, &unreadable)) {
        *error = QCoreApplication::translate("Backup", "not a backup: %1").arg(unreadable);
        return false;
    }
    *error = firstFault();
    // Counts are compared only when no fault was found: inserts stop at a refusal, so the counts
    // would differ for that reason alone and hide the real one.
    if (!error->isEmpty() || !countsMatch(m_main, error) || !countsMatch(m_settings, error))
        return false;
    if (!mainWork.commit()) {
        *error = m_main.db->lastError();
        return false;
    }
    if (settingsWork && !settingsWork->commit()) {
        *error = m_settings.db->lastError();
        return false;
    }
    return true;
}
