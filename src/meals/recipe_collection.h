#pragma once

#include "data/row_list.h"
#include "nutrition/figure_table.h"

#include <QList>
#include <QString>
#include <optional>

class TMDB;

// Meals and groups are both named, ordered collections of recipes with
// notes; one implementation serves both, configured by its kind.
struct Collection_Kind {
    QString table;     // "T_Meal"
    QString prefix;    // "MEAL": MEAL_ID, MEAL_NAME, MEAL_MEMO, MEAL_CHILD_PARENT_ID ...
    QString noun;      // "meal", in the questions
    QString blankName; // "Meal name can not be blank"
};

const Collection_Kind& Meal_Kind();
const Collection_Kind& Group_Kind();

// One row of an editor's recipe grid: the recipe's name and its id as text.
struct Collection_Member {
    QString name;
    QString recipeId;
    bool Filled() const { return !name.isEmpty(); }
    bool Movable() const { return Filled(); }
};

struct Collection_Record {
    qint64 id = 0;
    QString name;
    QString memo;
    QList<Collection_Member> members; // in stored order
};

namespace Collections {

constexpr int Grid_Rows = 50;
constexpr int Name_Length = 60;
constexpr int Memo_Length = 255;

// The meal (group) with that id, its members named (a lost recipe by its
// placeholder). None when there is none, or when the file could not be read
// (readError then says so for the user).
std::optional<Collection_Record> Load(TMDB& mdb, const Collection_Kind& kind, qint64 id,
                                      QString* readError = nullptr);
// Every name, in the list's order.
QStringList Names(TMDB& mdb, const Collection_Kind& kind);
// The id of the meal (group) of that name, ignoring case, as text; "-1" when none.
QString Id_Of(TMDB& mdb, const Collection_Kind& kind, const QString& name);
// The analysis figures: a meal totals its member recipes, a group averages
// them; none when the meal (group) no longer exists.
std::optional<Figure_Table> Figures(TMDB& mdb, const Collection_Kind& kind, qint64 id,
                                    const QList<int>& nutrients, int decimals);

// The save checks; empty when the name may be saved. Meals: the name field
// empty, or another meal of that name ignoring case. Groups: empty, or
// another group whose name equals the trimmed name ignoring case (every
// lookup by name ignores case, so two such groups could not be told apart).
QString Check(TMDB& mdb, const Collection_Kind& kind, const QString& name,
              const QString& nameAtOpening);

// Writes the row and all its member rows in one transaction; one whose row
// no longer exists is stored as new. The id, or 0 (nothing written).
// The name check runs again inside the write transaction.
qint64 Save(TMDB& mdb, const Collection_Kind& kind, bool isNew, qint64 currentId,
            const QString& name, const QString& nameAtOpening, const QString& memo,
            const QList<Collection_Member>& members, QString* error = nullptr);

// Deletes the meal (group) of that name, ignoring case, with its members.
bool Remove(TMDB& mdb, const Collection_Kind& kind, const QString& name);

} // namespace Collections

// An editor's 50 recipe rows.
class Member_List : public Row_List<Collection_Member> {
public:
    Member_List() : Row_List(Collections::Grid_Rows) {}
};
