/*
 * Loads, checks, saves and deletes named recipe collections, with one set of SQL statements for
 * meals and groups. Table and column names come from the CollectionKind, while names and ids are
 * bound as values. Lookups by name go through idOfName, which compares folded keys. A save repeats
 * check inside its transaction, claims a stored row's version, writes the parent row and then
 * replaces its member rows. Kinds must be passed as the references from mealKind() and
 * groupKind(), because the code compares their addresses.
 */
#include "meals/recipe_collection.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"

#include <QCoreApplication>

#include <algorithm>

// Two fixed kinds, told apart by address; their texts are looked up when
// used, so that they follow the language installed.
const CollectionKind& mealKind() {
    // A constant, made once; windows tell the kinds apart by its address.
    static const CollectionKind kMeal{
        DbNames::kMealColumns, QT_TRANSLATE_NOOP("RecipeCollection", "meal"),
        QT_TRANSLATE_NOOP("RecipeCollection", "Meal name can not be blank")};
    return kMeal;
}

// Group behaviour is the fallback wherever the address is not that of mealKind(), so a copied meal
// kind would be handled as a group.
const CollectionKind& groupKind() {
    static const CollectionKind kGroup{
        DbNames::kGroupColumns, QT_TRANSLATE_NOOP("RecipeCollection", "group"),
        QT_TRANSLATE_NOOP("RecipeCollection", "Group name can not be blank")};
    return kGroup;
}

// The context given here must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation and returns the source text.
QString CollectionKind::noun() const {
    return QCoreApplication::translate("RecipeCollection", nounText);
}

QString CollectionKind::blankName() const {
    return QCoreApplication::translate("RecipeCollection", blankNameText);
}

namespace Collections {

namespace {
// The lowest id wins should several rows share a key, so repeated lookups agree on one row. The
// result is an invalid QVariant when no row matches, which callers test with isValid().
QVariant idOfName(TMDB& mdb, const CollectionKind& kind, const QString& name) {
    return mdb.ADO_MAIN.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 1")
                                   .arg(kind.stored.id, kind.stored.table, kind.stored.nameKey),
                               {foldKey(name)});
}
} // namespace

QString idOf(TMDB& mdb, const CollectionKind& kind, const QString& name) {
    const QVariant id = idOfName(mdb, kind, name);
    return id.isValid() ? id.toString() : QStringLiteral("-1");
}

std::optional<FigureTable> figures(TMDB& mdb, const CollectionKind& kind, qint64 id,
                                    const QList<int>& nutrients, int decimals) {
    return &kind == &mealKind() ? AnalysisEngine::mealTable(mdb, id, nutrients, decimals)
                                 : AnalysisEngine::groupTable(mdb, id, nutrients, decimals);
}

std::optional<CollectionRecord> load(TMDB& mdb, const CollectionKind& kind, qint64 id,
                                      QString* readError) {
    SqlReadScope scope(mdb.ADO_MAIN);
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    // Serves a missing row as well as a failed read; the text comes from the watch, which has to
    // exist before the first query to see its failure.
    auto readFailed = [&] {
        if (readError)
            *readError = watch.readFailureText();
        return std::optional<CollectionRecord>();
    };
    CollectionRecord record;
    {
        // The placeholders are numbered by argument, not by position: %5 is the version column,
        // though it stands before the table, and is read back as value 2.
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral("SELECT %1, %2, %5 FROM %3 WHERE %4 = ?")
                .arg(kind.stored.name, kind.stored.memo, kind.stored.table, kind.stored.id,
                     RowVersions::kColumn));
        q.bind(1, id);
        if (!q.next())
            return readFailed();
        record.id = id;
        record.name = q.value(0).toString();
        record.memo = q.value(1).toString();
        record.version = q.value(2).toLongLong();
    }
    // The left join keeps members whose recipe row is gone; an inner join would drop them from the
    // editor and so from the next save.
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT c.%1, r.%2 FROM %3 c LEFT JOIN %4 r ON r.%5 = c.%1"
                       " WHERE c.%6 = ? ORDER BY c.%7")
            .arg(kind.stored.childRcpeId, DbNames::kRcpeName, kind.stored.childTable,
                 DbNames::kRecipe, DbNames::kRcpeId, kind.stored.childParentId,
                 postingOrder(kind.stored.childTable)));
    q.bind(1, id);
    // A lost recipe gets the placeholder name but keeps its id, so save still writes its row back.
    while (q.next())
        record.members << CollectionMember{
            q.isNull(1) ? DbNames::kLostRecipe : q.value(1).toString(), q.value(0).toString()};
    // A read that broke off could leave a short member list. Handing it out would let a later save
    // delete the rest, as save replaces all member rows.
    if (watch.failed())
        return readFailed();
    return record;
}

QStringList names(TMDB& mdb, const CollectionKind& kind) {
    QStringList names =
        mdb.ADO_MAIN.texts(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(kind.stored.name, kind.stored.table, kind.stored.id));
    // This sort sets the final order; the query's order by id does not survive it.
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

namespace {
// The group text is translated before the name is put in, because the catalogue knows it with its
// %1.
QString duplicateText(const CollectionKind& kind, const QString& name) {
    return &kind == &mealKind()
               ? QCoreApplication::translate("RecipeCollection", "Duplicate meal name not allowed")
               : QCoreApplication::translate("RecipeCollection", "%1 name already exists")
                     .arg(name);
}
} // namespace

QString check(TMDB& mdb, const CollectionKind& kind, const QString& name,
              const QString& nameAtOpening) {
    if (name.isEmpty())
        return kind.blankName();
    // Must come before the lookup, which would find the collection's own row. Opened as "Lunch"
    // and now typed "lunch", the name is accepted here, so its case can be changed.
    if (name.trimmed().compare(nameAtOpening, Qt::CaseInsensitive) == 0)
        return QString();
    const bool taken = idOfName(mdb, kind, &kind == &mealKind() ? name : name.trimmed()).isValid();
    return taken ? duplicateText(kind, name) : QString();
}

// Each failure returns 0 through fail before the commit is reached, so the parent row and its
// members are stored together or not at all.
qint64 save(TMDB& mdb, const CollectionKind& kind, bool isNew, qint64 currentId,
            const QString& name, const QString& nameAtOpening, const QString& memo,
            const QList<CollectionMember>& members, QString* error, RowVersions::Stamp* stamp) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return qint64(0);
    };
    SqlTransaction transaction(mdb.ADO_MAIN);
    if (!transaction.isActive())
        return fail(mdb.ADO_MAIN.lastError());
    // Asked again under the write lock: another program may have saved the
    // name since the window's check.
    const QString taken = check(mdb, kind, name, nameAtOpening);
    if (!taken.isEmpty())
        return fail(taken);
    QString why;
    // The claim precedes any write to the row; a new collection has no stored row to claim.
    if (!isNew && !RowVersions::claimForSave(mdb.ADO_MAIN, kind.stored.table, kind.stored.id,
                                             currentId, nameAtOpening, stamp, &why))
        return fail(why);
    DbTable parent(mdb.ADO_MAIN, {kind.stored.table, kind.stored.id, QString()});
    // Unchecked, a stored meal deleted meanwhile is saved as a new one, never over another.
    const bool update = !isNew && parent.locate(kind.stored.id, currentId);
    if (update) {
        if (!parent.edit())
            return fail(parent.lastError());
    } else {
        parent.insert();
    }
    if (!parent.setValue(kind.stored.name, name) || !parent.setValue(kind.stored.memo, memo) ||
        !parent.post())
        // A server lets two stations ask at once: the name's unique index answers the second.
        return fail(mdb.ADO_MAIN.lastFailureDuplicate() ? duplicateText(kind, name)
                                                         : parent.lastError());
    // Read after post(), so that a newly inserted row has its id for the member rows below.
    const qint64 id = parent.integer(kind.stored.id);
    const QString& childTable = kind.stored.childTable;
    // Members are deleted and inserted again in list order, so removed, added and reordered ones
    // need no comparison with what was stored.
    if (!mdb.ADO_MAIN
             .query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                        .arg(childTable, kind.stored.childParentId))
             .bind(1, id)
             .exec())
        return fail(mdb.ADO_MAIN.lastError());
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                               .arg(childTable, kind.stored.childParentId, kind.stored.childRcpeId);
    for (const CollectionMember& member : members) {
        // Blank grid rows have no id and are dropped, which closes gaps: recipe A, a blank row and
        // recipe B are stored as A, B.
        if (member.recipeId.isEmpty())
            continue;
        SqlQuery q = mdb.ADO_MAIN.query(insert);
        q.bind(1, id).bind(2, member.recipeId.toLongLong());
        if (!q.exec())
            return fail(q.error());
    }
    if (!transaction.commit())
        return fail(mdb.ADO_MAIN.lastError());
    // Waits for the commit, and tests update rather than isNew, so that a vanished row stored as
    // new is stamped as new too.
    if (!update)
        RowVersions::stampNew(stamp);
    return id;
}

bool remove(TMDB& mdb, const CollectionKind& kind, const QString& name) {
    SqlTransaction transaction(mdb.ADO_MAIN);
    const QVariant id = idOfName(mdb, kind, name);
    // The chain stops at the first failure and commits only after both deletes. Member rows go
    // first, so none is left pointing at a deleted parent. An unknown name gives false without
    // deleting anything.
    return transaction.isActive() && id.isValid() &&
           mdb.ADO_MAIN
               .query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(kind.stored.childTable, kind.stored.childParentId))
               .bind(1, id)
               .exec() &&
           mdb.ADO_MAIN
               .query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(kind.stored.table, kind.stored.id))
               .bind(1, id)
               .exec() &&
           transaction.commit();
}

} // namespace Collections
