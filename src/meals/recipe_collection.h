#pragma once

#include "data/db_names.h"
#include "data/row_list.h"
#include "data/row_versions.h"
#include "nutrition/figure_table.h"

#include <QList>
#include <QString>
#include <optional>

class TMDB;

// Meals and groups are both named, ordered collections of recipes with
// notes; one implementation serves both, configured by its kind.
struct CollectionKind {
    const DbNames::CollectionColumns& stored; // its tables and columns
    const char* nounText;                     // "meal", in the questions
    const char* blankNameText;                // "Meal name can not be blank"

    // In the user's language, asked at each use.
    QString noun() const;
    QString blankName() const;
};

const CollectionKind& mealKind();
const CollectionKind& groupKind();

// One row of an editor's recipe grid: the recipe's name and its id as text.
struct CollectionMember {
    QString name;
    QString recipeId;
    bool filled() const { return !name.isEmpty(); }
    bool movable() const { return filled(); }
};

struct CollectionRecord {
    qint64 id = 0;
    QString name;
    QString memo;
    QList<CollectionMember> members; // in stored order
    qint64 version = 0;              // the stored row's version when it was read
};

namespace Collections {

constexpr int kGridRows = 50;
constexpr int kNameLength = 60;
constexpr int kMemoLength = 255;

// The meal (group) with that id, its members named (a lost recipe by its
// placeholder). None when there is none, or when the file could not be read
// (readError then says so for the user).
std::optional<CollectionRecord> load(TMDB& mdb, const CollectionKind& kind, qint64 id,
                                      QString* readError = nullptr);
// Every name, in the list's order.
QStringList names(TMDB& mdb, const CollectionKind& kind);
// The id of the meal (group) of that name, ignoring case, as text; "-1" when none.
QString idOf(TMDB& mdb, const CollectionKind& kind, const QString& name);
// The analysis figures: a meal totals its member recipes, a group averages
// them; none when the meal (group) no longer exists.
std::optional<FigureTable> figures(TMDB& mdb, const CollectionKind& kind, qint64 id,
                                    const QList<int>& nutrients, int decimals);

// The save checks; empty when the name may be saved. Meals: the name field
// empty, or another meal of that name ignoring case. Groups: empty, or
// another group whose name equals the trimmed name ignoring case (every
// lookup by name ignores case, so two such groups could not be told apart).
QString check(TMDB& mdb, const CollectionKind& kind, const QString& name,
              const QString& nameAtOpening);

// Writes the row and all its member rows in one transaction; one whose row
// no longer exists is stored as new. The id, or 0 (nothing written).
// The name check runs again inside the write transaction. With a stamp, a
// stored one is written only at the version it was opened at (see Recipes::save).
qint64 save(TMDB& mdb, const CollectionKind& kind, bool isNew, qint64 currentId,
            const QString& name, const QString& nameAtOpening, const QString& memo,
            const QList<CollectionMember>& members, QString* error = nullptr,
            RowVersions::Stamp* stamp = nullptr);

// Deletes the meal (group) of that name, ignoring case, with its members.
bool remove(TMDB& mdb, const CollectionKind& kind, const QString& name);

} // namespace Collections

// An editor's 50 recipe rows.
class MemberList : public GridRows<CollectionMember> {
public:
    MemberList() : GridRows(Collections::kGridRows) {}
};
