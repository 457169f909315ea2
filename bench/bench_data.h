#pragma once

#include <benchmark/benchmark.h>
#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class PasswordSession;
class SqlDatabase;
class TMDB;

// Fills a fresh main database with a generated collection of the given size.
struct BenchCollection {
    int pantryItems = 5000;
    int recipes = 2000;
    int ingredientsPerRecipe = 10;
    int meals = 200;
    int groups = 200;
};

// Creates NORVANE_MAIN.mdb at path (must not exist); false with a message on failure.
bool Generate_Main_Database(const QString& path, const QString& password,
                            const BenchCollection& size, QString* error);

// A temporary program folder for a benchmark: fill the files it should hold,
// create the missing ones fresh, then open the data module on it.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    QString path(const QString& fileName) const;
    void createMissing(); // aborts the benchmark on failure
    TMDB& open();
    // Generates the main database of that size, creates the other files and opens them.
    TMDB& openGenerated(const BenchCollection& size);
    TMDB& mdb() { return *m_mdb; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PasswordSession> m_passwords;
    std::unique_ptr<TMDB> m_mdb;
};

// Saves count recipes of 99 ingredient lines each over the generated pantry
// (the engine's worst case); their ids in order.
QList<qint64> Add_Long_Recipes(TMDB& mdb, int count);

// One run of norvane-db (beside the benchmark's own program) as a shell
// starts it: posix_spawn, not fork, since a fork of a harness holding large
// generated databases would copy its page tables and charge the tool for
// them. Its output goes nowhere; its errors are kept.
struct ToolRun {
    bool ok = false; // started and exited with 0
    double wallMs = 0;
    double cpuMs = 0; // the tool's own, user and system, all its threads (wait4)
    QByteArray errors;
};
ToolRun Run_Tool(const QStringList& arguments);

// Runs the registered Google benchmarks with the command line's options.
int Run_Registered_Benchmarks(int argc, char** argv);

// A window's first fill in a fresh process, to the repaint: what a user
// waits for the first time, before any cache is warm. It means something
// only as its process's first and only benchmark, so it runs only when the
// filter names it ("--benchmark_filter=^BM_XFirstFill/"), once a process;
// bench/run_first_fills.sh runs each so, many times, and takes the medians.
void Note_First_Fill_Filter(int argc, char** argv);
void Run_First_Fill(benchmark::State& state, const std::function<void()>& fill);

// Window benchmarks run offscreen unless QT_QPA_PLATFORM chooses a platform.
void Use_Offscreen_Unless_Chosen();
// Lets the windows handle what is pending, their repaint included: where a
// benchmark of what the user waits for stops.
void Process_Repaint();

// Makes a USDA file built from SR21 hold times as many foods: each food
// copied times - 1 more times under new numbers, its description with
// ", lot k" after it, with its nutrient row, gram weights and a 14-digit
// barcode, as a Branded Foods release of that size holds them. The
// barcode table is made when the file has none. False with a message.
bool growUsdaFoods(SqlDatabase& usda, int times, QString* error);
