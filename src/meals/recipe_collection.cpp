#include "meals/recipe_collection.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"

#include <algorithm>

const CollectionKind& mealKind() {
    static const CollectionKind kind{QStringLiteral("T_Meal"), QStringLiteral("MEAL"),
                                      QStringLiteral("meal"),
                                      QStringLiteral("Meal name can not be blank")};
    return kind;
}

const CollectionKind& groupKind() {
    static const CollectionKind kind{QStringLiteral("T_Group"), QStringLiteral("GROUP"),
                                      QStringLiteral("group"),
                                      QStringLiteral("Group name can not be blank")};
    return kind;
}

namespace Collections {

namespace {
QString column(const CollectionKind& kind, const char* suffix) {
    return kind.prefix + QLatin1String(suffix);
}

QVariant idOfName(TMDB& mdb, const CollectionKind& kind, const QString& name) {
    return mdb.ADO_MAIN.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
            .arg(column(kind, "_ID"), kind.table, column(kind, "_NAME_KEY")),
        {foldKey(name)});
}
} // namespace

QString idOf(TMDB& mdb, const CollectionKind& kind, const QString& name) {
    const QVariant id = idOfName(mdb, kind, name);
    return id.isValid() ? id.toString() : QStringLiteral("-1");
}

std::optional<FigureTable> Figures(TMDB& mdb, const CollectionKind& kind, qint64 id,
                                    const QList<int>& nutrients, int decimals) {
    return &kind == &mealKind() ? AnalysisEngine::mealTable(mdb, id, nutrients, decimals)
                                 : AnalysisEngine::groupTable(mdb, id, nutrients, decimals);
}

std::optional<CollectionRecord> Load(TMDB& mdb, const CollectionKind& kind, qint64 id,
                                      QString* readError) {
    SqlReadScope scope(mdb.ADO_MAIN);
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    auto readFailed = [&] {
        if (readError)
            *readError = watch.readFailureText();
        return std::optional<CollectionRecord>();
    };
    CollectionRecord record;
    {
        SqlQuery q = mdb.ADO_MAIN.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                            .arg(column(kind, "_NAME"), column(kind, "_MEMO"),
                                                 kind.table, column(kind, "_ID")));
        q.bind(1, id);
        if (!q.next())
            return readFailed();
        record.id = id;
        record.name = q.value(0).toString();
        record.memo = q.value(1).toString();
    }
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT c.%1, r.RCPE_NAME FROM %2_Child c LEFT JOIN T_Recipe r"
                       " ON r.RCPE_ID = c.%1 WHERE c.%3 = ? ORDER BY c.rowid")
            .arg(column(kind, "_CHILD_RCPE_ID"), kind.table, column(kind, "_CHILD_PARENT_ID")));
    q.bind(1, id);
    while (q.next())
        record.members << CollectionMember{
            q.isNull(1) ? DbNames::kLostRecipe : q.value(1).toString(), q.value(0).toString()};
    if (watch.failed())
        return readFailed();
    return record;
}

QStringList Names(TMDB& mdb, const CollectionKind& kind) {
    QStringList names = mdb.ADO_MAIN.texts(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(column(kind, "_NAME"), kind.table));
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

QString Check(TMDB& mdb, const CollectionKind& kind, const QString& name,
              const QString& nameAtOpening) {
    if (name.isEmpty())
        return kind.blankName;
    if (name.trimmed().compare(nameAtOpening, Qt::CaseInsensitive) == 0)
        return QString();
    if (&kind == &mealKind())
        return idOfName(mdb, kind, name).isValid()
                   ? QStringLiteral("Duplicate meal name not allowed")
                   : QString();
    return idOfName(mdb, kind, name.trimmed()).isValid()
               ? name + QStringLiteral(" name already exists")
               : QString();
}

qint64 Save(TMDB& mdb, const CollectionKind& kind, bool isNew, qint64 currentId,
            const QString& name, const QString& nameAtOpening, const QString& memo,
            const QList<CollectionMember>& members, QString* error) {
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
    if (const QString taken = Check(mdb, kind, name, nameAtOpening); !taken.isEmpty())
        return fail(taken);
    DbTable parent(mdb.ADO_MAIN, {kind.table, QStringLiteral("rowid"), QString()});
    // A stored meal deleted meanwhile is saved as a new one, never over another.
    if (!isNew && parent.locate(column(kind, "_ID"), currentId)) {
        if (!parent.edit())
            return fail(parent.lastError());
    } else {
        parent.insert();
    }
    if (!parent.setValue(column(kind, "_NAME"), name) ||
        !parent.setValue(column(kind, "_MEMO"), memo) || !parent.post())
        return fail(parent.lastError());
    const qint64 id = parent.integer(column(kind, "_ID"));
    const QString childTable = kind.table + QStringLiteral("_Child");
    if (!mdb.ADO_MAIN
             .query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                        .arg(childTable, column(kind, "_CHILD_PARENT_ID")))
             .bind(1, id)
             .exec())
        return fail(mdb.ADO_MAIN.lastError());
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
            .arg(childTable, column(kind, "_CHILD_PARENT_ID"), column(kind, "_CHILD_RCPE_ID"));
    for (const CollectionMember& member : members) {
        if (member.recipeId.isEmpty())
            continue;
        SqlQuery q = mdb.ADO_MAIN.query(insert);
        q.bind(1, id).bind(2, member.recipeId.toLongLong());
        if (!q.exec())
            return fail(q.error());
    }
    if (!transaction.commit())
        return fail(mdb.ADO_MAIN.lastError());
    return id;
}

bool Remove(TMDB& mdb, const CollectionKind& kind, const QString& name) {
    SqlTransaction transaction(mdb.ADO_MAIN);
    const QVariant id = idOfName(mdb, kind, name);
    return transaction.isActive() && id.isValid() &&
           mdb.ADO_MAIN
               .query(QStringLiteral("DELETE FROM %1_Child WHERE %2 = ?")
                          .arg(kind.table, column(kind, "_CHILD_PARENT_ID")))
               .bind(1, id)
               .exec() &&
           mdb.ADO_MAIN
               .query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(kind.table, column(kind, "_ID")))
               .bind(1, id)
               .exec() &&
           transaction.commit();
}

} // namespace Collections
