// Price lists: the bytes as the file the user names, loaded and checked as
// the prices command does (both ways it can read the pantry), against a pantry of a few items made once.
#include "data/password_session.h"
#include "data/tmdb.h"
#include "fuzz_support.h"
#include "pantry/pantry_item.h"
#include "pantry/price_list.h"
#include "setup/db_creator.h"
#include "setup/process_start.h"
#include "text/csv_table.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {

// The pantry the lists are checked against: names that differ in letter
// case beyond ASCII, an item without a cost, one with a cost and today's date.
struct TestPantry {
    // Declared before mdb, which is constructed with it, and therefore destroyed after it.
    PasswordSession passwords;
    std::unique_ptr<TMDB> mdb;
    // The ids found in T_Pantry once the items are added; checkChecked accepts a change only for
    // one of these.
    QSet<qint64> ids;
};

// One pantry for the whole process, made empty on the first call: mdb stays null until makePantry
// fills it.
TestPantry& pantry() {
    static TestPantry made;
    return made;
}

// Goes through the shared database, so makePantry must have opened it first. A failed save aborts
// the run, since later inputs would be checked against the wrong pantry.
void addItem(const QString& name, const QString& measure, const QString& cost) {
    PantryItem item;
    item.name = name;
    item.meas = measure;
    item.costText = cost;
    QString error;
    FuzzSupport::require(Pantry::save(*pantry().mdb, true, QString(), item, &error), "harness",
                         QStringLiteral("cannot add %1: %2").arg(name, error));
}

// The order matters: the folder, then a file of each kind in it, then the TMDB over that folder,
// and only after startProcess succeeds the items and their ids.
void makePantry() {
    const QString dir = FuzzSupport::scratchFolder() + QStringLiteral("/data/");
    FuzzSupport::require(QDir().mkpath(dir), "harness", QStringLiteral("no data folder"));
    for (DbKind kind : DbFiles::allKinds()) {
        QString error;
        FuzzSupport::require(DbCreator::create(kind, dir + DbFiles::fileName(kind),
                                               PasswordSession().password(), QStringLiteral("SR21"), &error),
                             "harness", error);
    }
    pantry().mdb = std::make_unique<TMDB>(dir, pantry().passwords);
    TMDB::OpenFailure failure;
    FuzzSupport::require(startProcess(*pantry().mdb, &failure), "harness", failure.message());
    addItem(QStringLiteral("Flour"), QStringLiteral("cup"), QStringLiteral("0.3"));
    addItem(QStringLiteral("Crème fraîche"), QStringLiteral("cup"), QStringLiteral("1.25"));
    addItem(QStringLiteral("Eggs"), QStringLiteral("each"), QString());
    addItem(QStringLiteral("Olive oil"), QStringLiteral("tablespoon"), QStringLiteral("0.12"));
    // Read back from the table because the ids are not known from the saving; this takes in each
    // row present, not just the four added above.
    const QStringList ids = pantry().mdb->ADO_MAIN.texts(QStringLiteral("SELECT PANTRY_ID FROM T_Pantry"));
    for (const QString& id : ids)
        pantry().ids.insert(id.toLongLong());
}

// Holds for both ways of checking. A refused file must carry no row results at all, while an
// accepted one must account for its rows exactly.
void checkChecked(const CsvTable& file, const PriceList::Checked& checked) {
    using FuzzSupport::require;
    // Takes "12" and "0.3", but not "", ".5", "1." or "-2".
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    static const QRegularExpression refusal(QStringLiteral("^prices\\.csv line [1-9][0-9]*: .+"),
                                            QRegularExpression::DotMatchesEverythingOption);
    require(checked.readFailure.isEmpty(), "price list", checked.readFailure);
    if (!checked.fileFailure.isEmpty()) {
        require(refusal.match(checked.fileFailure).hasMatch(), "price list",
                QStringLiteral("a refused file without its line: \"%1\"").arg(checked.fileFailure));
        require(checked.changes.isEmpty() && checked.unchanged == 0 && checked.refusedCount == 0,
                "price list", QStringLiteral("a refused file, yet rows were checked"));
        return;
    }
    // Each row must land in exactly one of the three groups: 10 rows may give 3 changes, 5
    // unchanged and 2 refused, but a sum of 9 or 11 means a row was lost or counted twice.
    require(checked.changes.size() + checked.unchanged + checked.refusedCount == file.rowCount(),
            "price list",
            QStringLiteral("%1 rows gave %2 changes, %3 unchanged, %4 refused")
                .arg(file.rowCount())
                .arg(checked.changes.size())
                .arg(checked.unchanged)
                .arg(checked.refusedCount));
    // The count covers all refused rows while the list stops at kRefusalsListed, so below that
    // limit the two are equal.
    require(checked.refused.size() == qMin(checked.refusedCount, PriceList::kRefusalsListed),
            "price list",
            QStringLiteral("%1 refusals listed of %2").arg(checked.refused.size()).arg(checked.refusedCount));
    for (const QString& reason : checked.refused)
        require(refusal.match(reason).hasMatch(), "price list",
                QStringLiteral("a refusal without its line and reason: \"%1\"").arg(reason));
    // Ids seen so far in this result; an id that turns up again would mean two rows setting the
    // cost of one item.
    QSet<qint64> changed;
    for (const PriceList::Change& change : checked.changes) {
        require(pantry().ids.contains(change.id) && !changed.contains(change.id), "price list",
                QStringLiteral("a change of item %1, unknown or changed twice").arg(change.id));
        changed.insert(change.id);
        require(decimal.match(change.newCost).hasMatch() && change.date.isValid(), "price list",
                QStringLiteral("a change to \"%1\" on %2")
                    .arg(change.newCost, change.date.toString(Qt::ISODate)));
    }
}

} // namespace

// The scratch folder is made by start, and makePantry builds its database files inside it, so the
// two calls can't be swapped.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    makePantry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/prices.csv");
    FuzzSupport::writeFile(path, FuzzSupport::bytesOf(data, size));
    CsvTable file;
    QString error;
    // A file that can't be loaded, or is refused under the limit passed here, ends this input
    // early; the only demand on it is an error text.
    if (!file.load(path, &error, PriceList::kLargestList)) {
        FuzzSupport::require(!error.isEmpty(), "price list",
                             QStringLiteral("refused without a reason"));
        return 0;
    }
    // The changes found below are compared but not saved by this function, so the same pantry
    // serves one input after another.
    TMDB& mdb = *pantry().mdb;
    const PriceList::Checked withOld = PriceList::check(mdb, file, true);
    checkChecked(file, withOld);
    // Without the old costs the file is checked all the same, but an empty
    // cost is refused outright: whether the item has no price either is
    // known only from them.
    const PriceList::Checked namesOnly = PriceList::check(mdb, file, false);
    checkChecked(file, namesOnly);
    // A failure of the whole file must not depend on the old costs, and knowing them may only
    // lower the number of refused rows: 2 with them and 3 without passes, 3 with them and 2
    // without aborts.
    FuzzSupport::require(namesOnly.fileFailure == withOld.fileFailure &&
                             withOld.refusedCount <= namesOnly.refusedCount,
                         "price list",
                         QStringLiteral("reading the old costs found more faults"));
    return 0;
}
