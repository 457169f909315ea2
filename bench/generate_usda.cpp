// Makes a USDA file hold k times its foods (see growUsdaFoods), for the
// start-up and search benchmarks at the size of a Branded Foods release.
// Usage: bench_generate_usda <NORVANE_USDA.mdb> <times>   (NORVANE_DB_PASSWORD or the default)
#include "bench_data.h"
#include "data/password_session.h"
#include "data/sql_database.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int times = args.size() == 3 ? args.at(2).toInt(&ok) : 0;
    if (!ok || times < 1) {
        std::fprintf(stderr, "usage: bench_generate_usda <NORVANE_USDA.mdb> <times>\n");
        return 2;
    }
    SqlDatabase usda;
    QString error;
    if (!usda.open(args.at(1), PasswordSession().password(), SqlDatabase::OpenMode::ExistingFile) ||
        !growUsdaFoods(usda, times, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.isEmpty() ? usda.lastError() : error));
        return 1;
    }
    return 0;
}
