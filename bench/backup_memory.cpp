// One backup or restore in this process, as the tool runs it, with its wall
// and CPU time and the process's peak memory (VmHWM) read at its end: a
// fresh process for each run, so that the peak is the step's own.
//   bench_backup_memory backup DIR FILE
//   bench_backup_memory restore FILE DIR USDA_SOURCE
#include "data/db_files.h"
#include "data/password_session.h"
#include "data/replaced_file.h"
#include "data/sql_database.h"
#include "setup/backup.h"
#include "setup/folder_restore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <sys/resource.h>

namespace {

// VmHWM is the highest resident size the process has reached, so it can rise between two calls but
// not fall. The result is -1 when the status file does not open or has no such line.
qint64 peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The label is six characters long. From "VmHWM:   51200 kB" the cut and trim leave "51200
    // kB", and the part before the space gives 51200.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    return -1;
}

// User and system time of the whole process since it started, all threads together, so a caller
// measures a step by subtracting an earlier reading.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Returns the error text; an empty string is what main takes for success. The second database is
// not tried when the first fails.
QString backup(const QString& dir, const QString& file) {
    SqlDatabase main;
    SqlDatabase settings;
    if (!main.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Main)), PasswordSession().password(),
                   SqlDatabase::OpenMode::ExistingFile) ||
        !settings.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Cust)), PasswordSession().password(),
                       SqlDatabase::OpenMode::ExistingFile))
        return QStringLiteral("the folder does not open");
    QString error;
    ReplacedFile::write(
        file, ReplacedFile::Access::Private,
        [&](QIODevice& out, QString* reason) { return Backup::write(main, settings, out, reason); },
        &error);
    return error;
}

// Joins the restore's errors, one to a line, so an empty list becomes the empty string that means
// success.
QString restore(const QString& file, const QString& dir, const QString& usda) {
    QFile document(file);
    if (!document.open(QIODevice::ReadOnly))
        return file + QStringLiteral(": cannot be read");
    FolderRestore::Request request;
    // The request holds only a pointer, so the open file must outlive the restore call; both are
    // locals here.
    request.document = &document;
    request.target = dir;
    request.usdaSource = usda;
    request.password = PasswordSession().password();
    return FolderRestore::restore(request).errors.join(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList words = app.arguments().mid(1);
    QTextStream out(stdout);
    // The count is tested before at(0), so a call without arguments reaches the usage text instead
    // of an index out of range.
    const bool isBackup = words.size() == 3 && words.at(0) == QLatin1String("backup");
    const bool isRestore = words.size() == 4 && words.at(0) == QLatin1String("restore");
    if (!isBackup && !isRestore) {
        QTextStream(stderr) << "usage: bench_backup_memory backup DIR FILE | restore FILE DIR "
                               "USDA_SOURCE\n";
        return 2;
    }
    // Read before the work: a peak cannot be reset by subtraction, so the report prints this
    // figure beside the final one.
    const qint64 startKib = peakKib();
    const double startCpu = cpuMs();
    QElapsedTimer clock;
    clock.start();
    const QString error = isBackup ? backup(words.at(1), words.at(2))
                                   : restore(words.at(1), words.at(2), words.at(3));
    // A failed run prints no figures and exits with 1; wrong arguments exit with 2.
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    out << words.at(0) << ": wall " << clock.elapsed() << " ms, cpu " << qRound(cpuMs() - startCpu)
        << " ms, peak " << peakKib() << " KiB (at start " << startKib << " KiB)\n";
    return 0;
}
