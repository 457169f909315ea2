#include "bench_data.h"
#include "data/password_session.h"
#include "data/db_files.h"

#include <QCoreApplication>
#include <QTextStream>

// The start-up's main file by default; with sizes, for example the command
// line benchmark's pantry of 50,000 items and 20,000 recipes kept in a folder
// of its own for two builds to run on.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchCollection size;
    bool sizesRead = argc >= 2 && argc <= 4;
    if (argc >= 3)
        size.pantryItems = QString::fromLocal8Bit(argv[2]).toInt(&sizesRead);
    if (sizesRead && argc == 4)
        size.recipes = QString::fromLocal8Bit(argv[3]).toInt(&sizesRead);
    if (!sizesRead || size.pantryItems < 0 || size.recipes < 0) {
        QTextStream(stderr) << "usage: bench_generate_main FILE [PANTRY_ITEMS [RECIPES]]\n";
        return 2;
    }
    QString error;
    if (!Generate_Main_Database(QString::fromLocal8Bit(argv[1]), PasswordSession().password(), size,
                                &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    return 0;
}
