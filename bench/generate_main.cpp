// Writes a large generated NORVANE_MAIN.mdb for the start-up benchmark.
#include "bench_data.h"
#include "data/db_files.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: bench_generate_main FILE\n";
        return 2;
    }
    QString error;
    if (!Generate_Main_Database(QString::fromLocal8Bit(argv[1]), databasePassword(),
                                BenchCollection(), &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    return 0;
}
