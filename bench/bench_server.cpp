// A shared kitchen on a PostgreSQL server on this machine (a throwaway
// cluster over loopback) against the same kitchen in its encrypted files,
// each action run alternately on both, so the machine's drift touches both
// alike: the analysis of a group of 50 recipes x 99 lines, a new pantry
// list's fill at 50,000 items to its repaint, the save of a 99-line recipe
// with the recipe list of 20,000 open, and `norvane-db prices import` of
// 50,000 rows as a whole process. Prints the medians of wall and CPU time
// of each side and their ratio.
// Usage: bench_server [RUNS]   (NORVANE_BENCH_ITEMS sets the pantry's size)
#include "bench_windows.h"
#include "data/db_password.h"
#include "data/password_session.h"
#include "data/tmdb.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "pantry/frm_pantry_list.h"
#include "postgres_server.h"
#include "recipes/frm_rcpe_edit.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/recipe_store.h"
#include "setup/server_kitchen.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <functional>

namespace {

constexpr int kRecipes = 50;

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
};

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// One run of an action in this process, wall and CPU (all threads).
Sample timed(const std::function<void()>& action) {
    QElapsedTimer wall;
    const double cpu = processCpuMs();
    wall.start();
    action();
    return {wall.nsecsElapsed() / 1e6, processCpuMs() - cpu};
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The action on the files, then on the server, runs times; prints one line.
void alternate(const char* what, int runs, const std::function<Sample(bool server)>& run) {
    run(false); // a first run of each warms what a user's second action finds warm
    run(true);
    QList<double> wall[2];
    QList<double> cpu[2];
    for (int i = 0; i < runs; ++i)
        for (const bool server : {false, true}) {
            const Sample sample = run(server);
            wall[server] << sample.wallMs;
            cpu[server] << sample.cpuMs;
        }
    const double files = median(wall[0]);
    const double onServer = median(wall[1]);
    printf("%-46s files %8.1f / %8.1f ms   server %8.1f / %8.1f ms   ratio %.2fx wall, "
           "%.2fx CPU\n",
           what, files, median(cpu[0]), onServer, median(cpu[1]), onServer / files,
           median(cpu[1]) / median(cpu[0]));
    fflush(stdout);
}

// The tool's run, its own wall and CPU.
Sample runTool(const QStringList& arguments) {
    const ToolRun run = Run_Tool(arguments);
    if (!run.ok)
        qFatal("norvane-db %s failed: %s", qPrintable(arguments.join(u' ')), run.errors.constData());
    return {run.wallMs, run.cpuMs};
}

// The kitchen's worst cases: the group of 50 x 99 lines and a 99-line recipe.
qint64 addWorkload(TMDB& mdb) {
    const QList<qint64> recipes = Add_Long_Recipes(mdb, kRecipes);
    mdb.ADO_MAIN.exec(QStringLiteral("INSERT INTO T_Group (GROUP_NAME, GROUP_NAME_KEY)"
                                     " VALUES ('Worst case', 'worst case')"));
    const qint64 group = mdb.ADO_MAIN.lastInsertRowId();
    for (qint64 recipe : recipes)
        mdb.ADO_MAIN.query(QStringLiteral("INSERT INTO T_Group_Child VALUES (?, ?)"))
            .bind(1, group)
            .bind(2, recipe)
            .exec();
    RecipeRecord recipe;
    recipe.name = QStringLiteral("Long A");
    recipe.servings = QStringLiteral("8");
    for (int i = 1; i <= Recipes::kGridRows; ++i)
        recipe.rows << IngredientRow{QStringLiteral("1 1/2"), QStringLiteral("cup"),
                                     QStringLiteral("Pantry item %1").arg(i), QString::number(i)};
    if (Recipes::save(mdb, true, 0, recipe) == 0)
        qFatal("cannot add the long recipe");
    return group;
}

// A supplier's price list for every item, at one cost.
QString writePrices(TMDB& mdb, const QString& path, const char* cost) {
    QFile prices(path);
    if (!prices.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    prices.write("name,cost\n");
    SqlQuery names = mdb.ADO_MAIN.query(QStringLiteral("SELECT PANTRY_NAME FROM T_Pantry"));
    while (names.next())
        prices.write(
            QStringLiteral("\"%1\",%2\n").arg(names.value(0).toString(), QLatin1String(cost)).toUtf8());
    return path;
}

// The recipe editor with the list open beside it, as a user saves.
class SaveSetting {
public:
    explicit SaveSetting(TMDB& mdb) : m_editor(m_run, mdb) {
        m_run.screens().add(ScreenName::frm_rcpe_list, [this, &mdb](QWidget* owner) {
            return new Tfrm_rcpe_list(m_run, mdb, owner);
        });
        m_run.screens().screen<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list)->show();
        m_editor.Open_Recipe_Editor(RecipeEditorMode::Edit, QStringLiteral("Long A"));
        Process_Repaint();
    }
    Sample save() {
        // A different servings count each round, so each save writes a change.
        m_editor.findChild<QLineEdit*>(QStringLiteral("Edit_Serv"))
            ->setText(QString::number(2 + m_round++ % 50));
        return timed([this] {
            m_editor.Menu_Recipe_SaveClick();
            Process_Repaint();
        });
    }

private:
    RunContext m_run;
    Tfrm_rcpe_edit m_editor;
    int m_round = 0;
};

} // namespace

int main(int argc, char** argv) {
    Use_Offscreen_Unless_Chosen();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    BenchCollection size;
    size.pantryItems = qEnvironmentVariableIntValue("NORVANE_BENCH_ITEMS") > 0
                           ? qEnvironmentVariableIntValue("NORVANE_BENCH_ITEMS")
                           : 50000;
    size.recipes = 20000;
    size.meals = size.groups = 0;

    BenchFolder files;
    TMDB& onFiles = files.openGenerated(size);
    onFiles.Nutrient_Selection = defaultNutrientSelection();
    const qint64 group = addWorkload(onFiles);
    const QString folder = files.path(QString());
    const QStringList prices = {writePrices(onFiles, files.path("prices-a.csv"), "1.25"),
                                writePrices(onFiles, files.path("prices-b.csv"), "1.5")};

    PostgresServer server;
    if (!server.error().isEmpty() || !server.createDatabase(QStringLiteral("kitchen")))
        qFatal("no throwaway server: %s", qPrintable(server.error()));
    const QString connInfo = server.connInfo(QStringLiteral("kitchen"));
    PasswordSession passwords;
    const ServerKitchen::Result moved =
        ServerKitchen::moveFrom(folder, passwords.password(), connInfo, ServerPassword());
    if (!moved.ok)
        qFatal("cannot move the kitchen: %s", qPrintable(moved.error));
    // The tool takes the password as a script gives it, never in the string.
    qputenv("PGPASSWORD", PostgresServer::kPassword);
    const QString toolServer =
        QString(connInfo).remove(QRegularExpression(QStringLiteral(" password=\\S+")));
    // With --server the tool reads the user's settings from the user's data
    // folder, as the installed program keeps them: one of the bench's own.
    QTemporaryDir toolData;
    const QString settingsDir =
        toolData.filePath(QStringLiteral("Norvane/Norvane Nutrient Calculator"));
    if (!QDir().mkpath(settingsDir) ||
        !QFile::copy(files.path(QStringLiteral("NORVANE_CUST.mdb")),
                     settingsDir + QStringLiteral("/NORVANE_CUST.mdb")))
        qFatal("cannot make the tool's settings folder");
    qputenv("XDG_DATA_HOME", toolData.path().toLocal8Bit());
    // The user's own settings stay in a local file, in a folder of their own.
    QTemporaryDir serverFolder;
    if (!QFile::copy(files.path(QStringLiteral("NORVANE_CUST.mdb")),
                     serverFolder.filePath(QStringLiteral("NORVANE_CUST.mdb"))))
        qFatal("cannot copy the settings file");
    TMDB onServer(serverFolder.path(), passwords);
    onServer.setServer(connInfo);
    if (!onServer.DataModuleCreate())
        qFatal("cannot open the kitchen on the server");
    onServer.Nutrient_Selection = onFiles.Nutrient_Selection;
    const auto mdbOf = [&](bool server) -> TMDB& { return server ? onServer : onFiles; };

    printf("%d runs alternating, medians, wall / CPU\n", runs);
    const QList<int> all = shownNutrients(onFiles.Nutrient_Selection, true);
    alternate("group analysis, 50 recipes x 99 lines", runs, [&](bool server) {
        return timed([&] {
            const auto table = AnalysisEngine::groupTable(mdbOf(server), group, all, 2);
            if (table->last.figures.isEmpty())
                qFatal("the group's analysis is empty");
        });
    });
    alternate(qPrintable(QStringLiteral("pantry list fill, %1 items").arg(size.pantryItems)), runs,
              [&](bool server) {
                  RunContext run;
                  return timed([&] {
                      Tfrm_pantry_list list(run, mdbOf(server));
                      list.show();
                      Process_Repaint();
                  });
              });
    SaveSetting saveOnFiles(onFiles);
    SaveSetting saveOnServer(onServer);
    alternate("save a 99-line recipe, the list of 20,000 open", runs,
              [&](bool server) { return (server ? saveOnServer : saveOnFiles).save(); });
    int importRun = 0;
    alternate(qPrintable(QStringLiteral("norvane-db prices import, %1 rows").arg(size.pantryItems)),
              runs, [&](bool server) {
                  // Each list in turn on each side, so every run changes every cost.
                  const QString list = prices.at(importRun++ / 2 % 2);
                  return runTool({"prices", "import", list,
                                  server ? QStringLiteral("--server") : QStringLiteral("--dir"),
                                  server ? toolServer : folder});
              });
    return 0;
}
