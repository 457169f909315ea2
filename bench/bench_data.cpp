/*
 * Builds the databases that the benchmarks read and holds the helpers that run them. Names,
 * amounts and links are computed from loop counters, not drawn at random, so the same sizes give
 * the same rows each time. A benchmark folder is filled in a fixed order: the generated main
 * database, then the files still missing, then the data module opened over them; long recipes are
 * saved through that open module. First-fill runs depend on a flag taken from the command line,
 * which has to be noted before they start. The command-line tool is measured as a separate child
 * process.
 */
#include "bench_data.h"
#include "recipes/recipe_store.h"

#include "data/password_session.h"
#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "setup/db_creator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The ok flag stops every loop at the first failed insert, so no later statement runs before the
// error text is read.
bool Generate_Main_Database(const QString& path, const QString& password,
                            const BenchCollection& size, QString* error) {
    if (!DbCreator::create(DbKind::Main, path, password, QString(), error))
        return false;
    SqlDatabase db;
    if (!db.open(path, password, SqlDatabase::OpenMode::ExistingFile)) {
        *error = db.lastError();
        return false;
    }
    // One transaction holds all the rows; committing each insert by itself would make a large
    // collection far slower to write.
    SqlTransaction transaction(db);
    bool ok = true;
    // Every item holds all 45 nutrient values, as an item tied to a USDA
    // food does: empty columns would make every analysis cheaper than a
    // user's.
    QStringList columns;
    QStringList marks;
    // Columns and marks grow together, so the statement has one placeholder for each nutrient
    // column.
    for (int n = 1; n <= kNutrientCount; ++n) {
        columns << QStringLiteral("\"%1\"").arg(nutrientColumn(n));
        marks << QStringLiteral("?");
    }
    const QString insertItem =
        QStringLiteral("INSERT INTO T_Pantry (PANTRY_NAME, PANTRY_NAME_KEY, PANTRY_AMNT,"
                       " PANTRY_MEAS, PANTRY_COST, PANTRY_FACTOR, NDB_NO, %1) VALUES (?, ?, 1,"
                       " 'cup', ?, 1.0, '0', %2)")
            .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (int i = 1; ok && i <= size.pantryItems; ++i) {
        SqlQuery item = db.query(insertItem);
        item.bind(1, QStringLiteral("Pantry item %1").arg(i))
            .bind(2, foldKey(QStringLiteral("Pantry item %1").arg(i)))
            .bind(3, 0.01 * i);
        // Parameters 1 to 3 are name, key and cost, so nutrient n is bound at 3 + n. Item 100 gets
        // 0.5 * 2 + 3 * 0.125 = 1.375 for nutrient 2, since 100 % 97 is 3.
        for (int n = 1; n <= kNutrientCount; ++n)
            item.bind(3 + n, 0.5 * n + (i % 97) * 0.125);
        ok = item.exec();
    }
    // Child rows use the loop number as the recipe's id, which relies on the new table numbering
    // its rows from 1. The meals and groups below do the same.
    for (int r = 1; ok && r <= size.recipes; ++r) {
        ok = db.query("INSERT INTO T_Recipe (RCPE_NAME, RCPE_NAME_KEY, RCPE_SERV, RCPE_MEMO,"
                      " RCPE_CKBK_ID) VALUES (?, ?, 4, '', 1)")
                 .bind(1, QStringLiteral("Recipe %1").arg(r))
                 .bind(2, foldKey(QStringLiteral("Recipe %1").arg(r)))
                 .exec();
        // Spreads the lines over the pantry: with 5,000 items, recipe 1 uses items 8, 21, 34 and
        // so on. qMax avoids a division by zero for an empty pantry; the lines then name item 1,
        // which is not generated.
        for (int k = 0; ok && k < size.ingredientsPerRecipe; ++k)
            ok = db.query("INSERT INTO T_Indg (INDG_RCPE_ID, INDG_AMNT, INDG_MEAS, INDG_MEAS_KEY,"
                          " INDG_PANTRY_ID) VALUES (?, '1 1/2', 'tbsp', 'tbsp', ?)")
                     .bind(1, r)
                     .bind(2, 1 + (r * 7 + k * 13) % qMax(1, size.pantryItems))
                     .exec();
    }
    // Both kinds have tables of the same shape, so the kind's name builds the table and column
    // names, as T_Meal and MEAL_NAME.
    for (const char* kind : {"Meal", "Group"}) {
        const int count = QLatin1String(kind) == QLatin1String("Meal") ? size.meals : size.groups;
        const QString upper = QString::fromLatin1(kind).toUpper();
        for (int m = 1; ok && m <= count; ++m) {
            const QString name = QStringLiteral("%1 %2").arg(kind).arg(m);
            ok = db.query(QStringLiteral(
                              "INSERT INTO T_%1 (%2_NAME, %2_NAME_KEY, %2_MEMO) VALUES (?, ?, '')")
                              .arg(kind, upper))
                     .bind(1, name)
                     .bind(2, foldKey(name))
                     .exec();
            // Three neighbouring recipes each: with 2,000 recipes, meal 1 holds 12, 13 and 14.
            // With fewer than three recipes the remainder wraps and one comes twice.
            for (int c = 0; ok && c < 3; ++c)
                ok = db.query(QStringLiteral(
                                  "INSERT INTO T_%1_Child (%2_CHILD_PARENT_ID, %2_CHILD_RCPE_ID)"
                                  " VALUES (?, ?)")
                                  .arg(kind, upper))
                         .bind(1, m)
                         .bind(2, 1 + (m * 11 + c) % qMax(1, size.recipes))
                         .exec();
        }
    }
    // The commit is tried only when every insert succeeded.
    if (!ok || !transaction.commit()) {
        *error = db.lastError();
        return false;
    }
    return true;
}

// Defined here, where the data module and password session are complete types; the header only
// declares them, and its unique pointers need the full types to delete them.
BenchFolder::BenchFolder() = default;
BenchFolder::~BenchFolder() = default;

QString BenchFolder::path(const QString& fileName) const {
    return m_dir.filePath(fileName);
}

// Files already present are left as they are, so a benchmark's own files must be in the folder
// before this call.
void BenchFolder::createMissing() {
    for (DbKind kind : DbFiles::allKinds()) {
        QString error;
        const QString file = path(DbFiles::fileName(kind));
        if (!QFileInfo::exists(file) &&
            !DbCreator::create(kind, file, PasswordSession().password(), QStringLiteral("SR21"), &error))
            qFatal("cannot create %s: %s", qPrintable(file), qPrintable(error));
    }
}

// The session is made first because the data module is built on it. The folder owns both, so the
// returned reference is good only while the folder lives.
TMDB& BenchFolder::open() {
    m_passwords = std::make_unique<PasswordSession>();
    m_mdb = std::make_unique<TMDB>(m_dir.path(), *m_passwords);
    if (!m_mdb->DataModuleCreate())
        qFatal("cannot open the benchmark databases");
    return *m_mdb;
}

TMDB& BenchFolder::openGenerated(const BenchCollection& size) {
    QString error;
    // This name must match the one createMissing looks for; otherwise a second, empty main
    // database would be created and opened in place of the generated one.
    if (!Generate_Main_Database(path(QStringLiteral("NORVANE_MAIN.mdb")), PasswordSession().password(), size,
                                &error))
        qFatal("%s", qPrintable(error));
    createMissing();
    return open();
}

namespace {
bool g_firstFillAlone = false;
} // namespace

// Call this before the benchmark library's Initialize, which removes the options it knows from
// argv. "--benchmark_filter=^BM_XFirstFill/" sets the flag; the same filter without the ^ does
// not.
void Note_First_Fill_Filter(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        g_firstFillAlone =
            g_firstFillAlone || (word.startsWith(QLatin1String("--benchmark_filter=^")) &&
                                 word.contains(QLatin1String("FirstFill")));
    }
}

void Run_First_Fill(benchmark::State& state, const std::function<void()>& fill) {
    static int run = 0; // a second one in the process would not be a first fill
    // The counter moves only when the flag is set. The library may call a benchmark again while it
    // looks for an iteration count, and such a call is refused here too.
    if (!g_firstFillAlone || run++ > 0) {
        state.SkipWithError("a first fill runs alone: bench/run_first_fills.sh");
        return;
    }
    for (auto _ : state)
        fill();
}

// Has to run before the application object is made, since Qt picks its platform plugin then. A
// variable set to nothing counts as not chosen.
void Use_Offscreen_Unless_Chosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void Process_Repaint() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

int Run_Registered_Benchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Needs a pantry generated with at least 5,000 items, since the lines refer to them by both name
// and id.
QList<qint64> Add_Long_Recipes(TMDB& mdb, int count) {
    QList<qint64> ids;
    for (int r = 0; r < count; ++r) {
        RecipeRecord recipe;
        recipe.name = QStringLiteral("Long recipe %1").arg(r);
        recipe.servings = QStringLiteral("6");
        for (int i = 0; i < Recipes::kGridRows; ++i) {
            const int item = 1 + (r * 131 + i * 17) % 5000;
            recipe.rows << IngredientRow{QStringLiteral("1 1/2"), QStringLiteral("tbsp"),
                                          QStringLiteral("Pantry item %1").arg(item),
                                          QString::number(item)};
        }
        ids << Recipes::save(mdb, true, 0, recipe);
    }
    return ids;
}

// All copies are made in one transaction. With times at 1 or less the loop does not run and no
// food is added.
bool growUsdaFoods(SqlDatabase& usda, int times, QString* error) {
    using namespace DbNames;
    SqlTransaction transaction(usda);
    QStringList quotedNutrients;
    for (const QString& field : nutrientFields(kUsdaNutrientCount))
        quotedNutrients << QLatin1Char('"') + field + QLatin1Char('"'); // "LUT+ZEA"
    const QString nutrients = quotedNutrients.join(QLatin1Char(','));
    // The originals are the five-digit numbers; copy k is "k" before them.
    const QString original = QStringLiteral(" WHERE length(%1) = 5").arg(kNdbNo);
    // Copy 2 of food 01001 becomes 201001, with ", lot 2" added to both the description and its
    // search key. The length condition leaves out copies from earlier rounds, so the file grows by
    // the same number each round instead of doubling.
    const QString copyDesc =
        QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT ? || %2, %3 || ?, %4 || ? FROM %1")
            .arg(kDesc, kNdbNo, kLongDesc, kLongDescKey) + original;
    const QString copyValues = QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ? || %2, %3 FROM %1")
                                   .arg(kUsda, kNdbNo, nutrients) + original;
    const QString copyWeights =
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) SELECT ? || %2, %3, %4, %5, %6 FROM %1")
            .arg(kWeight, kNdbNo, kWeightSeq, kWeightAmount, kWeightMsreDesc, kWeightGmWgt) +
        original;
    // Only the copies get barcodes. The second parameter is nine digits and the food's number
    // five: copy 3 of 01001 gets 00000000301001.
    const QString addBarcodes =
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) SELECT ? || %2,"
                       " ? || %2, 'Norvane Foods Inc.', 'NORVANE', 30, 'g', '2 tbsp' FROM %9")
            .arg(kBrand, kNdbNo, kBrandGtinUpc, kBrandOwner, kBrandName, kBrandServingSize,
                 kBrandServingSizeUnit, kBrandHouseholdServing, kDesc) +
        original;
    // Starts at 1 because the originals count as the first set: times = 4 makes three copies.
    for (int k = 1; k < times; ++k) {
        const QString number = QString::number(k);
        const QString lot = QStringLiteral(", lot %1").arg(k);
        const bool ok = usda.query(copyDesc).bind(1, number).bind(2, lot).bind(3, lot).exec() &&
                        usda.query(copyValues).bind(1, number).exec() &&
                        usda.query(copyWeights).bind(1, number).exec() &&
                        usda.query(addBarcodes)
                            .bind(1, number)
                            .bind(2, QStringLiteral("00") + number.rightJustified(7, QLatin1Char('0')))
                            .exec();
        if (!ok) {
            *error = usda.lastError();
            return false;
        }
    }
    if (!transaction.commit()) {
        *error = usda.lastError();
        return false;
    }
    return true;
}

ToolRun Run_Tool(const QStringList& arguments) {
    const QByteArray program =
        (QCoreApplication::applicationDirPath() + "/norvane-db").toLocal8Bit();
    // These arrays own the text that argv points into, so the list must stay unchanged until the
    // spawn.
    QList<QByteArray> words{program};
    for (const QString& argument : arguments)
        words << argument.toLocal8Bit();
    std::vector<char*> argv;
    // By reference, since a pointer into a loop copy would dangle after each round.
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // A file rather than a pipe: nothing reads while the parent waits, and a full pipe would block
    // the tool for good.
    QTemporaryFile errors;
    errors.open();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, errors.handle(), STDERR_FILENO);
    pid_t tool = 0;
    int status = 0;
    rusage usage{};
    QElapsedTimer wall;
    wall.start();
    // posix_spawn returns an error number, not -1. The wait must not follow a failed spawn, as
    // process id 0 would mean any child of the group. wait4 gives this child's usage alone, where
    // RUSAGE_CHILDREN would add up earlier runs.
    const bool ran =
        posix_spawn(&tool, program.constData(), &files, nullptr, argv.data(), environ) == 0 &&
        wait4(tool, &status, 0, &usage) == tool;
    ToolRun run;
    run.wallMs = wall.nsecsElapsed() / 1e6;
    posix_spawn_file_actions_destroy(&files);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    // A failed spawn leaves status at 0, which reads as a normal exit, so ran is tested first. A
    // tool ended by a signal is not ok either.
    run.ok = ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) {
        errors.seek(0); // the tool's writes moved the shared offset
        run.errors = errors.readAll();
    }
    return run;
}
