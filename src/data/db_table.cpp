/*
 * Keeps a current row on one database table and turns navigation, lookup, filtering and editing
 * into SQL statements. The current row is held only as its row id; the ordered list of ids and the
 * row's values are loaded when first needed and dropped by invalidate. Each move goes through
 * moveTo, which ends any edit, brings the detail tables along and then signals. Written values
 * wait in m_pending, keyed by column index, until post sends them as one statement. The link to a
 * master and the filter meet in whereSql, which the navigating and locating queries share.
 */
#include "data/db_table.h"

#include "data/folded_keys.h"
#include "data/number_text.h"
#include "data/sql_database.h"
#include "data/test_hooks.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString quoted(const QString& identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

QVariant asStored(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Stored as a number, so that boolean, which reads through integer, gets the same answer
        // back.
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        // A date is stored at midnight; written out directly, without a trip
        // through local time, which reads the time zone's file each time.
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    default:
        return value;
    }
}

QDate storedDate(const QVariant& stored) {
    // For "2024-03-05 00:00:00" the text has 19 characters with a space at index 10, so the first
    // ten become the date. The time must parse too, or the text goes on to the general reader
    // below.
    const QString text = stored.toString();
    // "yyyy-MM-dd HH:mm:ss", as asStored writes it: its date as written.
    constexpr qsizetype kDateLength = 10;
    // (Not 24:00, which ISO 8601 makes the next day's start.)
    if (text.size() == 19 && text.at(kDateLength) == QLatin1Char(' ') &&
        !QStringView(text).sliced(kDateLength + 1).startsWith(u"24")) {
        const QDate date = QDate::fromString(text.first(kDateLength), Qt::ISODate);
        if (date.isValid() &&
            QTime::fromString(text.sliced(kDateLength + 1), Qt::ISODate).isValid())
            return date;
    }
    // Any other form of ISO 8601 as the toolkit reads it (a "T", an offset, 24:00).
    const QDateTime touched = QDateTime::fromString(text, Qt::ISODate);
    return touched.isValid() ? touched.date() : QDate();
}

namespace {

// A key given as text ("12") matches the number stored in a key column.
QVariant lookupValue(const QVariant& value, bool textColumn) {
    if (textColumn || value.typeId() != QMetaType::QString)
        return value;
    bool ok = false;
    // For a column that is not text, " 12 " becomes the number 12, while "12a" does not parse and
    // is bound as the text it was.
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : value;
}

// The literal text a LIKE pattern begins with, up to its first wildcard.
QString likeFixedStart(const QString& pattern) {
    QString start;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') || c == QLatin1Char('_'))
            break;
        // An escaped character counts as itself: the pattern "ab\%c%" gives "ab%c", since the
        // first "%" is taken literally and the second ends the start. A backslash at the very end
        // has nothing to escape and is kept.
        if (c == QLatin1Char('\\') && i + 1 < pattern.size())
            start += pattern.at(++i);
        else
            start += c;
    }
    return start;
}

} // namespace

DbTable::DbTable(SqlDatabase& db, Definition definition, QObject* parent)
    : QObject(parent), m_db(db), m_definition(std::move(definition)) {}

int DbTable::columnIndex(const QString& column) {
    if (!ensureOpen())
        return -1;
    // The hash holds lower-case names, so any letter case finds the column. ensureOpen has to come
    // first, because open fills the hash.
    const int index = m_columnIndex.value(column.toLower(), -1);
    if (index < 0) {
        m_lastError = QCoreApplication::translate("DbTable", "%1 has no column %2")
                          .arg(m_definition.table, column);
        // Without test hooks a debug build stops here; hooks can turn that off so that a test sees
        // the recorded error and the -1 instead.
        if (!m_db.testHooks() || m_db.testHooks()->assertOnUnknownColumn)
            Q_ASSERT_X(false, "DbTable", qPrintable(m_lastError));
    }
    return index;
}

// A read that failed (a bad order expression, a closed connection) must not
// pass for an empty result.
void DbTable::noteError(const SqlQuery& q) {
    // A query without an error leaves the earlier message in place, so lastError tells of the last
    // fault and not of the last call.
    if (!q.error().isEmpty())
        m_lastError = q.error();
}

QString DbTable::keyColumnSql(const QString& column) const {
    // The twin is used only if this table really has that column; otherwise columnSql answers
    // empty and callers compare the column itself.
    const QString key = foldedKeyColumn(m_definition.table, column);
    return key.isEmpty() ? QString() : columnSql(key);
}

bool DbTable::ensureOpen() {
    if (m_open)
        return true;
    // Only an explicit close blocks reopening. After an open that failed, m_closed is still false,
    // so the next use tries again.
    if (m_closed)
        return false;
    if (m_master)
        m_master->ensureOpen(); // a detail starts on its master's row
    return open();
}

bool DbTable::open() {
    m_closed = false;
    m_columns.clear();
    m_columnIndex.clear();
    m_textColumn.clear();
    m_tableSql = quoted(m_definition.table);
    m_rowKey = m_db.rowKeyColumn(m_definition.table);
    static const QRegularExpression kPostingOrder(QStringLiteral("\\browid\\b"));
    // Definitions write "rowid" for posting order, and the connection may name its row column
    // otherwise. If it is called id, the order "NAME, rowid" becomes "NAME, id". The word
    // boundaries leave longer names that contain rowid alone.
    m_orderSql = QString(m_definition.order).replace(kPostingOrder, m_rowKey);
    for (const SqlColumn& column : m_db.columns(m_definition.table)) {
        m_columnIndex.insert(column.name.toLower(), int(m_columns.size()));
        m_textColumn.insert(column.name.toLower(), column.isText);
        m_columns << column.name;
    }
    // Must be set before first, which calls ensureOpen and would otherwise enter open again
    // without end. A table that reports no columns counts as missing.
    m_open = !m_columns.isEmpty();
    if (!m_open) {
        m_lastError = QCoreApplication::translate("DbTable", "no table %1").arg(m_definition.table);
        return false;
    }
    first();
    return true;
}

void DbTable::close() {
    m_open = false;
    // Keeps ensureOpen from quietly opening the table again on the next read.
    m_closed = true;
    m_rowId = 0;
    invalidate();
}

QString DbTable::columnSql(const QString& column) const {
    const int index = m_columnIndex.value(column.toLower(), -1);
    // Writes the table's own spelling, never the caller's, so an unknown name cannot enter a
    // statement.
    return index < 0 ? QString() : quoted(m_columns.at(index));
}

bool DbTable::hasColumn(const QString& column) {
    return ensureOpen() && m_columnIndex.contains(column.toLower());
}

// SQLite's NOCASE folds ASCII letters only; a server compares lower case.
QString DbTable::equalsIgnoringCaseSql(const QString& column) const {
    // The argument is finished SQL, already quoted, and the result holds exactly one mark to bind.
    return m_db.isServer() ? QStringLiteral("lower(%1) = lower(?)").arg(column)
                           : column + QStringLiteral(" = ? COLLATE NOCASE");
}

// Appends one value to params for each mark, in the order the marks appear. Callers must bind
// params as filled here and add their own conditions and values only at the end.
QString DbTable::whereSql(QVariantList& params) const {
    QStringList conditions;
    if (m_master && m_master->m_detailsEnabled) {
        conditions << columnSql(m_definition.linkColumn) + QStringLiteral(" = ?");
        // A master without a current row binds NULL. Nothing equals NULL in SQL, so the detail
        // then shows no rows instead of all of them.
        params << (m_master->eof() ? QVariant() : m_master->value(m_masterColumn));
    }
    const QString key = keyColumnSql(m_filter.column);
    if (m_filter.kind == TableFilter::Kind::EqualsIgnoringCase) {
        if (key.isEmpty()) {
            conditions << equalsIgnoringCaseSql(columnSql(m_filter.column));
            params << m_filter.value;
        } else {
            conditions << key + QStringLiteral(" = ?");
            // The twin holds folded text, so the value must be folded the same way before a plain
            // comparison can match.
            params << foldKey(m_filter.value.toString());
        }
    } else if (m_filter.kind == TableFilter::Kind::LikeIgnoringCase) {
        // Without a folded twin LIKE itself ignores case, for ASCII only.
        const QString column = key.isEmpty() ? columnSql(m_filter.column) : key;
        const QString pattern = foldKey(m_filter.value.toString());
        // The rows whose folded text begins with the pattern's fixed start
        // are one range of the twin's index; the LIKE then checks only those.
        const QString start = likeFixedStart(pattern);
        // For "ab%" the bounds are "ab" and "ab" followed by U+FFFF. A pattern that begins with a
        // wildcard has no fixed start and relies on the LIKE alone. So does a column without a
        // twin, where a range would heed letter case and could drop rows that LIKE accepts.
        if (!start.isEmpty() && !key.isEmpty()) {
            conditions << column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?");
            params << start << start + QChar(0xFFFF);
        }
        conditions << column + (m_db.isServer() ? QStringLiteral(" ILIKE ? ESCAPE '\\'")
                                                : QStringLiteral(" LIKE ? ESCAPE '\\'"));
        params << pattern;
    }
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Forgets what was read but keeps m_rowId. Callers follow it with a move, since the old row may no
// longer belong to the rows now shown.
void DbTable::invalidate() {
    m_orderLoaded = false;
    m_order.clear();
    m_position = -1;
    m_rowLoaded = false;
    m_row.clear();
}

// A row id of 0 means no current row, which eof reports. The position is the row's index in
// m_order, or -1 to let next find it. Pending values are dropped, so moving away from an edited
// row discards the edit.
void DbTable::moveTo(qint64 rowId, int position) {
    m_state = State::Browse;
    m_pending.clear();
    m_rowId = rowId;
    m_position = position;
    m_rowLoaded = false;
    // The details move before the signal, so a listener that reads them already finds the rows of
    // the new master row.
    for (DbTable* detail : std::as_const(m_details))
        detail->masterMoved();
    emit currentChanged();
}

void DbTable::masterMoved() {
    invalidate();
    // A detail that is not open yet only forgets its cache; ensureOpen puts it on the right row
    // later. An open one moves, and through moveTo passes the change on to its own details.
    if (m_open)
        first();
}

bool DbTable::first() {
    if (!ensureOpen())
        return false;
    QVariantList params;
    // Fetches one id instead of the whole order. whereSql fills params while the text is built, so
    // binding has to come after it.
    const QString sql = QStringLiteral("SELECT %4 FROM %1%2 ORDER BY %3 LIMIT 1")
                            .arg(m_tableSql, whereSql(params), m_orderSql)
                            .arg(m_rowKey);
    SqlQuery q = m_db.query(sql);
    q.bindAll(params);
    const bool found = q.next();
    noteError(q);
    // The first row has index 0 in the order, so next can go on without a search once the list is
    // loaded.
    moveTo(found ? q.value(0).toLongLong() : 0, 0);
    return m_rowId != 0;
}

void DbTable::loadOrder() {
    if (m_orderLoaded)
        return;
    QVariantList params;
    const QString sql = QStringLiteral("SELECT %4 FROM %1%2 ORDER BY %3")
                            .arg(m_tableSql, whereSql(params), m_orderSql)
                            .arg(m_rowKey);
    SqlQuery q = m_db.query(sql);
    q.bindAll(params);
    m_order.clear();
    while (q.next())
        m_order << q.value(0).toLongLong();
    noteError(q);
    // Stays loaded until invalidate, so a walk with next runs this query once.
    m_orderLoaded = true;
}

bool DbTable::next() {
    if (!ensureOpen() || m_rowId == 0)
        return false;
    loadOrder();
    // The remembered position is trusted only if the order still has the current row there. After
    // a locate it is -1: with the order 7, 3, 9 and current row 3, indexOf gives 1 and the move
    // goes to 9 at index 2.
    if (m_position < 0 || m_position >= m_order.size() || m_order.at(m_position) != m_rowId)
        m_position = int(m_order.indexOf(m_rowId));
    const int position = m_position + 1;
    // Either the current row is not among the rows shown or it was the last one. Both end the walk
    // with no current row, so a loop on next stops.
    if (m_position < 0 || position >= m_order.size()) {
        moveTo(0);
        return false;
    }
    moveTo(m_order.at(position), position);
    return true;
}

bool DbTable::goTo(qint64 rowId) {
    if (!ensureOpen() || rowId <= 0)
        return false;
    // Going to the row already current does nothing: no signal, no reload of details, and an edit
    // under way continues. The id itself is not looked up, so it should come from a read of this
    // table.
    if (rowId != m_rowId)
        moveTo(rowId);
    return true;
}

QVector<QPair<qint64, QString>> DbTable::rowsInOrder(const QString& column) {
    QVector<QPair<qint64, QString>> rows;
    // Besides checking the name, this opens the table, which fills the SQL fragments used below.
    if (columnIndex(column) < 0)
        return rows;
    const QString columnName = columnSql(column);
    QVariantList params;
    const QString sql =
        QStringLiteral("SELECT %5, %1 FROM %2%3 ORDER BY %4")
            .arg(columnName, m_tableSql, whereSql(params), m_orderSql)
            .arg(m_rowKey);
    SqlQuery q = m_db.query(sql);
    q.bindAll(params);
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    noteError(q);
    return rows;
}

SqlQuery DbTable::scanInOrder(const QString& column) {
    ensureOpen();
    const QString columnName = columnSql(column);
    // An unknown column is selected as NULL, so the caller still gets two columns per row and can
    // step the query in the usual way.
    SqlQuery q = m_db.query(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
                                .arg(m_rowKey,
                                     columnName.isEmpty() ? QStringLiteral("NULL") : columnName,
                                     m_tableSql, m_orderSql));
    if (columnName.isEmpty())
        columnIndex(column); // says which column is unknown
    return q;
}

QVariant DbTable::valueAt(qint64 rowId, const QString& column) {
    if (columnIndex(column) < 0)
        return QVariant();
    SqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(columnSql(column), m_tableSql, m_rowKey));
    q.bind(1, rowId);
    if (q.next())
        return q.value(0);
    noteError(q);
    return QVariant();
}

qint64 DbTable::largestRowId() {
    if (!ensureOpen())
        return 0;
    SqlQuery q = m_db.query(
        QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(m_rowKey, m_tableSql));
    const qint64 largest = q.next() ? q.value(0).toLongLong() : 0;
    noteError(q);
    return largest;
}

int DbTable::count() {
    if (!ensureOpen())
        return 0;
    QVariantList params;
    const QString sql = QStringLiteral("SELECT count(*) FROM %1%2")
                            .arg(m_tableSql, whereSql(params));
    SqlQuery q = m_db.query(sql);
    q.bindAll(params);
    const int rows = q.next() ? q.value(0).toInt() : 0;
    noteError(q);
    return rows;
}

bool DbTable::locate(const QString& column, const QVariant& value) {
    return locateRow(column, value, false);
}

bool DbTable::locateExactly(const QString& column, const QVariant& value) {
    return locateRow(column, value, true);
}

// Searches only the rows that the link and the filter let through. The value is compared with the
// folded twin if there is one, else without regard to case for a text column, else as stored;
// exactly goes straight to the last.
bool DbTable::locateRow(const QString& column, const QVariant& value, bool exactly) {
    if (columnIndex(column) < 0)
        return false;
    QVariantList params;
    QString where = whereSql(params);
    where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
    const QString key = keyColumnSql(column);
    const bool textColumn = m_textColumn.value(column.toLower());
    if (!key.isEmpty() && !exactly) {
        where += key + QStringLiteral(" = ?");
        // Added after the values from whereSql, because its mark stands last in the statement.
        params << foldKey(value.toString());
    } else {
        where += textColumn && !exactly ? equalsIgnoringCaseSql(columnSql(column))
                                        : columnSql(column) + QStringLiteral(" = ?");
        params << lookupValue(value, textColumn);
    }
    const QString sql = QStringLiteral("SELECT %4 FROM %1%2 ORDER BY %3 LIMIT 1")
                            .arg(m_tableSql, where, m_orderSql)
                            .arg(m_rowKey);
    SqlQuery q = m_db.query(sql);
    q.bindAll(params);
    if (q.next()) {
        // The position is left unknown, as the query does not tell where in the order the row
        // stands.
        moveTo(q.value(0).toLongLong());
        return true;
    }
    noteError(q);
    first();
    return false;
}

void DbTable::loadRow() {
    if (m_rowLoaded)
        return;
    // Sized to the column count first, so a row that has vanished, or no row at all, reads as
    // invalid values and not out of range.
    m_row.fill(QVariant(), m_columns.size());
    if (m_rowId != 0) {
        SqlQuery q = m_db.query(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_tableSql, m_rowKey));
        q.bind(1, m_rowId);
        if (q.next())
            for (int i = 0; i < m_columns.size() && i < q.columnCount(); ++i)
                m_row[i] = q.value(i);
    }
    m_rowLoaded = true;
}

QVariant DbTable::value(const QString& column) {
    const int index = columnIndex(column);
    if (index < 0)
        return QVariant();
    // While editing, a value just set is read back before it is posted. Columns not set come from
    // the stored row in an edit, but are invalid in an insert, which has no row yet.
    if (m_state != State::Browse && m_pending.contains(index))
        return m_pending.value(index);
    if (m_state == State::Insert)
        return QVariant();
    loadRow();
    return m_row.value(index);
}

QString DbTable::text(const QString& column) {
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::Double)
        return plainNumberText(v.toDouble());
    return v.toString();
}

qint64 DbTable::integer(const QString& column) {
    const QVariant v = value(column);
    // A real number is rounded, so 2.5 gives 3. Text goes through toLongLong, which answers 0 for
    // anything that is not a whole number.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}

double DbTable::real(const QString& column) {
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toDouble();
    return v.toDouble();
}

bool DbTable::boolean(const QString& column) {
    return integer(column) != 0;
}

QDateTime DbTable::dateTime(const QString& column) {
    return QDateTime::fromString(text(column), Qt::ISODate);
}

bool DbTable::edit() {
    if (!ensureOpen() || m_rowId == 0) {
        m_lastError = QCoreApplication::translate("DbTable", "%1: no current row to edit")
                          .arg(m_definition.table);
        return false;
    }
    m_state = State::Edit;
    m_pending.clear();
    // Clears refusals left from before, so that only a setValue made after this point can block
    // the post.
    m_refusedValue.clear();
    return true;
}

// No row is created until post. m_rowId stays on the old row, so cancel returns to it.
void DbTable::insert() {
    ensureOpen();
    m_state = State::Insert;
    m_pending.clear();
    m_refusedValue.clear();
}

bool DbTable::setValue(const QString& column, const QVariant& value) {
    const int index = columnIndex(column);
    if (index >= 0 && m_state == State::Browse)
        m_lastError =
            QCoreApplication::translate("DbTable", "%1: not editing a row").arg(m_definition.table);
    if (index < 0 || m_state == State::Browse) {
        // Keeps the first refusal only. Later calls may overwrite m_lastError, but post reports
        // the fault that came first.
        if (m_refusedValue.isEmpty())
            m_refusedValue = m_lastError;
        return false;
    }
    m_pending.insert(index, asStored(value));
    // The folded twin is written together with its column; otherwise locate and the filters, which
    // search the twin, would still find the old text. A null stays null in both.
    const QString key = foldedKeyColumn(m_definition.table, column);
    if (!key.isEmpty() && m_columnIndex.contains(key.toLower()))
        m_pending.insert(m_columnIndex.value(key.toLower()),
                         value.isNull() ? QVariant() : QVariant(foldKey(value.toString())));
    return true;
}

void DbTable::cancel() {
    m_state = State::Browse;
    m_pending.clear();
    m_refusedValue.clear();
}

bool DbTable::post() {
    if (m_state == State::Browse) {
        m_lastError =
            QCoreApplication::translate("DbTable", "%1: nothing to post").arg(m_definition.table);
        return false;
    }
    // The edit stays open after this refusal; cancel, or a new edit or insert, clears it.
    if (!m_refusedValue.isEmpty()) {
        m_lastError = m_refusedValue;
        return false;
    }
    QStringList names;
    QVariantList params;
    // Names and values are collected in one pass, because the hash has no fixed order and each
    // value must match its mark by position.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        names << quoted(m_columns.at(it.key()));
        params << it.value();
    }
    QString sql;
    if (m_state == State::Edit) {
        // An edit that set nothing succeeds without a statement, a move or a signal.
        if (names.isEmpty()) {
            cancel();
            return true;
        }
        // Joining "A" and "B" gives SET "A" = ?, "B" = ?, the last mark coming from the template.
        // The row id is bound last, for the WHERE.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                  .arg(m_tableSql, names.join(QStringLiteral(" = ?, ")), m_rowKey);
        params << m_rowId;
    } else if (names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_tableSql);
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_tableSql, names.join(QLatin1Char(',')),
                       marks.join(QLatin1Char(',')));
    }
    bool ok;
    {
        SqlQuery q = m_db.query(sql);
        q.bindAll(params);
        ok = q.exec();
        if (!ok)
            m_lastError = q.error();
    }
    // State and pending values are kept, so the caller can correct a value and post again.
    if (!ok)
        return false;
    // Read before moveTo, which resets the state to Browse and lets the details run queries of
    // their own.
    const qint64 row = m_state == State::Insert ? m_db.lastInsertRowId() : m_rowId;
    // The new values may change the row's place in the order or hide it from the filter, so the
    // list is dropped.
    invalidate();
    moveTo(row);
    return true;
}

bool DbTable::remove() {
    if (m_rowId == 0)
        return false;
    loadOrder();
    // Taken before the delete, while the row is still in the order.
    const int position = int(m_order.indexOf(m_rowId));
    bool ok;
    {
        SqlQuery q = m_db.query(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_tableSql, m_rowKey));
        q.bind(1, m_rowId);
        ok = q.exec();
        if (!ok)
            m_lastError = q.error();
    }
    if (!ok)
        return false;
    invalidate();
    loadOrder();
    if (m_order.isEmpty())
        moveTo(0);
    else {
        // The following row slides into the freed index. With the order 5, 8, 9, removing 8 at
        // index 1 leaves 5, 9 and lands on 9; removing 9 at index 2 is bounded to 1 and lands on
        // 8. A row that was not in the order gives -1, bounded to 0.
        const int stay = qBound(0, position, int(m_order.size()) - 1);
        moveTo(m_order.at(stay), stay);
    }
    return true;
}

bool DbTable::setFilter(const TableFilter& filter) {
    // Checked before m_filter changes, so a refusal leaves the old filter and the current row
    // alone. Kind None needs no column.
    if (filter.kind != TableFilter::Kind::None && columnIndex(filter.column) < 0)
        return false;
    if (!ensureOpen())
        return false;
    m_filter = filter;
    invalidate();
    first();
    return true;
}

bool DbTable::setFilter(const TableFilter& filter, qint64 firstRowId) {
    if (filter.kind != TableFilter::Kind::None && columnIndex(filter.column) < 0)
        return false;
    if (!ensureOpen())
        return false;
    m_filter = filter;
    invalidate();
    // Index 0 is taken on the caller's word; next compares it with the loaded order before using
    // it.
    moveTo(firstRowId, firstRowId != 0 ? 0 : -1);
    return true;
}

void DbTable::setMaster(DbTable* master, const QString& masterColumn) {
    m_master = master;
    m_masterColumn = masterColumn;
    // Only records the link and does not move the detail. Both tables keep plain pointers to each
    // other, so both must live as long as either is used.
    master->m_details << this;
}

void DbTable::setDetailsEnabled(bool enabled) {
    if (m_detailsEnabled == enabled)
        return;
    m_detailsEnabled = enabled;
    // whereSql in each detail reads the flag just set, so they must query again to gain or lose
    // the link condition.
    for (DbTable* detail : std::as_const(m_details))
        detail->masterMoved();
}
