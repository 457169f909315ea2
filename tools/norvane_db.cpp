// The database tool: creates fresh database files and builds the USDA
// database from the USDA Standard Reference abbreviated files.
#include "data/db_files.h"
#include "data/sql_database.h"
#include "db_creator.h"
#include "usda/usda_import.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

bool buildUsda(const QString& source, const QString& target, const QString& release) {
    const UsdaImportResult result = UsdaImport::build(source, target, Database_Password(), release);
    if (!result.ok) {
        err() << "USDA import failed: " << result.error << Qt::endl;
        return false;
    }
    out() << "Imported " << result.foods << " foods and " << result.weights << " weights ("
          << result.layout << ") into " << target << Qt::endl;
    return true;
}

QString releaseOf(const QString& dir) {
    SqlDatabase usda;
    if (!usda.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Usda)), Database_Password(),
                   SqlDatabase::OpenMode::ExistingFile))
        return QString();
    return usda.scalar(QStringLiteral("SELECT VERSION FROM T_VERSION LIMIT 1")).toString();
}

// The About box shows the release recorded in the settings.
void recordReleaseInSettings(const QString& dir, const QString& release) {
    SqlDatabase cust;
    if (cust.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Cust)), Database_Password(),
                  SqlDatabase::OpenMode::ExistingFile))
        cust.query(QStringLiteral("UPDATE T_CUST SET CUST_USDA_VERSION = ?"))
            .bind(1, release.left(25))
            .exec();
}

int create(const QString& dir, const QString& usdaSource, const QString& release) {
    QDir().mkpath(dir);
    bool ok = true;
    const QString usdaPath = QDir(dir).filePath(DbFiles::fileName(DbKind::Usda));
    if (!QFileInfo::exists(usdaPath)) {
        if (usdaSource.isEmpty()) {
            err() << usdaPath << " is missing and no USDA source folder was given (--usda-source)"
                  << Qt::endl;
            ok = false;
        } else {
            ok = buildUsda(usdaSource, usdaPath, release);
        }
    }
    const QString usdaRelease = release.isEmpty() ? releaseOf(dir) : release;
    for (DbKind kind : {DbKind::Main, DbKind::Cust}) {
        const QString path = QDir(dir).filePath(DbFiles::fileName(kind));
        if (QFileInfo::exists(path))
            continue; // a user's data is never overwritten
        QString error;
        if (DbCreator::create(kind, path, Database_Password(), usdaRelease, &error)) {
            out() << "Created " << path << Qt::endl;
        } else {
            err() << "Cannot create " << path << ": " << error << Qt::endl;
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

int importUsda(const QString& dir, const QString& source, const QString& release) {
    const QString target = QDir(dir).filePath(DbFiles::fileName(DbKind::Usda));
    if (!buildUsda(source, target, release))
        return 1;
    recordReleaseInSettings(dir, releaseOf(dir));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norvane-db"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates the Norvane database files.\n"
        "  create       make the missing database files in --dir (never overwrites)\n"
        "  import-usda  rebuild NORVANE_USDA.mdb in --dir from a USDA SR release in "
        "--usda-source"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("create or import-usda"));
    const QCommandLineOption dirOption(QStringLiteral("dir"),
                                       QStringLiteral("Folder of the database files."),
                                       QStringLiteral("folder"));
    const QCommandLineOption sourceOption(
        QStringLiteral("usda-source"),
        QStringLiteral("Folder holding ABBREV.txt, FOOD_DES.txt and WEIGHT.txt."),
        QStringLiteral("folder"));
    const QCommandLineOption releaseOption(
        QStringLiteral("release"), QStringLiteral("Release name of the USDA data, such as SR28."),
        QStringLiteral("name"));
    const QCommandLineOption ifMissingOption(
        QStringLiteral("if-missing"),
        QStringLiteral("Accepted for clarity: create never overwrites."));
    parser.addOptions({dirOption, sourceOption, releaseOption, ifMissingOption});
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    const QString dir = parser.value(dirOption);
    if (positional.size() != 1 || dir.isEmpty()) {
        err() << "usage: norvane-db create|import-usda --dir FOLDER [--usda-source FOLDER] "
                 "[--release NAME]"
              << Qt::endl;
        return 2;
    }
    if (positional.first() == QLatin1String("create"))
        return create(dir, parser.value(sourceOption), parser.value(releaseOption));
    if (positional.first() == QLatin1String("import-usda")) {
        if (!parser.isSet(sourceOption)) {
            err() << "import-usda needs --usda-source" << Qt::endl;
            return 2;
        }
        return importUsda(dir, parser.value(sourceOption), parser.value(releaseOption));
    }
    err() << "unknown command: " << positional.first() << Qt::endl;
    return 2;
}
