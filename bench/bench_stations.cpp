// Two stations of one kitchen on a throwaway PostgreSQL server over
// loopback, the recipe list of 20,000 open at the first:
// - a recipe saved at the second station, from its commit to the repaint of
//   the first station's list showing it;
// - the save of a 99-line recipe with the row version check and without,
//   alternating, so the machine's drift touches both alike.
// Prints the medians.
// Usage: NORVANE_DB_PASSWORD=x bench_stations [RUNS]
#include "bench_windows.h"
#include "data/password_session.h"
#include "data/row_versions.h"
#include "data/tmdb.h"
#include "postgres_server.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/recipe_store.h"
#include "setup/server_kitchen.h"
#include "ui/run_context.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

double medianOf(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// A station: its own settings folder, the kitchen on the server.
struct Station {
    Station(const QString& settingsFile, PasswordSession& passwords, const QString& connInfo) {
        if (!QFile::copy(settingsFile, m_folder.filePath(QStringLiteral("NORVANE_CUST.mdb"))))
            qFatal("cannot copy the settings file");
        mdb = std::make_unique<TMDB>(m_folder.path(), passwords);
        mdb->setServer(connInfo);
        if (!mdb->DataModuleCreate())
            qFatal("cannot open the kitchen on the server");
    }
    QTemporaryDir m_folder;
    std::unique_ptr<TMDB> mdb;
};

// Until the list shows the name, then its repaint; milliseconds.
double waitUntilShown(const Tfrm_rcpe_list& list, const QString& name, const QElapsedTimer& since) {
    while (!list.entries().contains(name)) {
        if (since.elapsed() > 5000)
            qFatal("the other station's list never showed %s", qPrintable(name));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    Process_Repaint();
    return since.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    Use_Offscreen_Unless_Chosen();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    BenchCollection size;
    size.pantryItems = 5000;
    size.recipes = 20000;
    size.meals = size.groups = 0;
    BenchFolder files;
    TMDB& generated = files.openGenerated(size);
    const qint64 longRecipe = Add_Long_Recipes(generated, 1).first();

    PostgresServer server;
    if (!server.error().isEmpty() || !server.createDatabase(QStringLiteral("kitchen")))
        qFatal("no throwaway server: %s", qPrintable(server.error()));
    const QString connInfo = server.connInfo(QStringLiteral("kitchen"));
    PasswordSession passwords;
    const ServerKitchen::Result moved = ServerKitchen::moveFrom(
        files.path(QString()), passwords.password(), connInfo, ServerPassword());
    if (!moved.ok)
        qFatal("cannot move the kitchen: %s", qPrintable(moved.error));
    const QString settings = files.path(QStringLiteral("NORVANE_CUST.mdb"));
    Station first(settings, passwords, connInfo);
    Station second(settings, passwords, connInfo);

    RunContext run;
    Tfrm_rcpe_list list(run, *first.mdb);
    list.show();
    Process_Repaint();
    first.mdb->followOtherStations();
    printf("%d runs, medians\n", runs);

    QList<double> shown;
    for (int i = 0; i <= runs; ++i) { // the first run warms what a second finds warm
        RecipeRecord recipe;
        recipe.name = QStringLiteral("Station %1").arg(i);
        recipe.servings = QStringLiteral("4");
        if (Recipes::save(*second.mdb, true, 0, recipe) <= 0)
            qFatal("the second station's save failed");
        QElapsedTimer since;
        since.start();
        const double ms = waitUntilShown(list, recipe.name, since);
        if (i > 0)
            shown << ms;
    }
    printf("a save at one station to the repaint of the other's open list  %8.1f ms\n",
           medianOf(shown));

    RecipeRecord recipe = *Recipes::loadById(*first.mdb, longRecipe);
    QList<double> wall[2];
    for (int i = 0; i <= runs; ++i)
        for (const bool checked : {true, false}) {
            recipe.servings = QString::number(2 + i % 50 + (checked ? 0 : 50));
            RowVersions::Stamp stamp{recipe.version};
            QElapsedTimer timer;
            timer.start();
            if (Recipes::save(*first.mdb, false, recipe.id, recipe, nullptr, recipe.name,
                              checked ? &stamp : nullptr) == 0)
                qFatal("the save of the 99-line recipe was refused");
            if (i > 0)
                wall[checked] << timer.nsecsElapsed() / 1e6;
            recipe.version = checked ? stamp.saved : recipe.version + 1;
        }
    const double checkedMs = medianOf(wall[1]);
    const double uncheckedMs = medianOf(wall[0]);
    printf("save a 99-line recipe: checked %8.2f ms, unchecked %8.2f ms, the check %+.2f ms\n",
           checkedMs, uncheckedMs, checkedMs - uncheckedMs);
    return 0;
}
