// The database tool: creates fresh database files and builds the USDA
// database from the USDA Standard Reference abbreviated files.
#include "data/db_files.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "data/system_keyring.h"
#include "data_folder_maker.h"
#include "main_recovery.h"
#include "password_change.h"
#include "usda/usda_import.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

namespace {

// Command line tool that creates, fills, checks and recovers the database files and changes or
// stores their password. main() parses the options, finishes or undoes a password change that was
// cut short, fetches the password and then hands over to one function per command; store-password
// goes ahead of that because it needs no folder. Results go to out() and failures to err(). The
// exit code is 0 for success, 1 when the work failed and 2 for wrong usage. Classes such as
// UsdaImport and Password_Change do the work, and the functions here report what they return.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Messages end in Qt::endl, which flushes; without it, text buffered here and in out() could
// appear in another order than it was written.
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

// Asks the finished USDA file instead of repeating the --release option, which may be missing, so
// the settings agree with the file.
QString releaseOf(const QString& dir) {
    return Data_Folder_Maker::Usda_Release(QDir(dir).filePath(DbFiles::fileName(DbKind::Usda)),
                                           Database_Password());
}

// The About box shows the release recorded in the settings.
void recordReleaseInSettings(const QString& dir, const QString& release) {
    SqlDatabase cust;
    // If this file does not open, nothing is recorded and the import still counts as done. Of the
    // release name at most the first 25 characters are kept.
    if (cust.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Cust)), Database_Password(),
                  SqlDatabase::OpenMode::ExistingFile))
        cust.query(QStringLiteral("UPDATE T_CUST SET CUST_USDA_VERSION = ?"))
            .bind(1, release.left(25))
            .exec();
}

// Each file checked whole (every page, every index against its table).
int checkFiles(const QString& dir) {
    bool allSound = true;
    for (DbKind kind : DbFiles::allKinds()) {
        const QString name = DbFiles::fileName(kind);
        SqlDatabase db;
        // A file that does not open cannot be examined further, so it counts as bad and the loop
        // goes on to the next.
        if (!db.open(QDir(dir).filePath(name), Database_Password(),
                     SqlDatabase::OpenMode::ExistingFile)) {
            err() << name << ": cannot be opened: " << db.lastError() << Qt::endl;
            allSound = false;
            continue;
        }
        // An empty text means no damage was found. Otherwise it can run over several lines, and
        // section() with 0, 0 takes the part before the first line break.
        const QString damage = Schema::damage(db, Schema::Check_Depth::Whole);
        if (damage.isEmpty())
            out() << name << ": ok" << Qt::endl;
        else
            err() << damage.section(QLatin1Char('\n'), 0, 0) << Qt::endl;
        allSound = allSound && damage.isEmpty();
    }
    return allSound ? 0 : 1;
}

// Every readable row of a damaged main file into a fresh one in another folder.
int recover(const QString& dir, const QString& toDir) {
    const QString name = DbFiles::fileName(DbKind::Main);
    if (!QDir().mkpath(toDir)) {
        err() << "cannot make " << toDir << Qt::endl;
        return 1;
    }
    const Main_Recovery::Result result = Main_Recovery::Recover(
        QDir(dir).filePath(name), QDir(toDir).filePath(name), Database_Password());
    for (const QString& line : result.report)
        (result.made ? out() : err()) << line << Qt::endl;
    if (result.made)
        out() << (result.whole ? "Every row was copied to " : "What could be read was copied to ")
              << QDir(toDir).filePath(name) << Qt::endl;
    // A partial copy counts as a failure although a new file was made: made without whole returns
    // 1, so a script notices the lost rows.
    return result.made && result.whole ? 0 : 1;
}

// Both lists are printed whatever the outcome, so files made before a failure are still reported.
// The exit code follows made.ok.
int create(const QString& dir, const QString& usdaSource, const QString& release) {
    const Data_Folder_Maker::Result made =
        Data_Folder_Maker::Make_Missing(dir, usdaSource, release, Database_Password());
    for (const QString& line : made.done)
        out() << line << Qt::endl;
    for (const QString& line : made.errors)
        err() << line << Qt::endl;
    return made.ok ? 0 : 1;
}

int importUsda(const QString& dir, const QString& source, const QString& release) {
    const QString target = QDir(dir).filePath(DbFiles::fileName(DbKind::Usda));
    // The release is recorded after the build has succeeded; a failed import leaves the settings
    // as they were.
    if (!buildUsda(source, target, release))
        return 1;
    recordReleaseInSettings(dir, releaseOf(dir));
    return 0;
}

// A secret comes on standard input, never on the command line, where every
// user of the machine could read it.
QString secretFromInput() {
    // readLine() drops the line end, so that does not become part of the password; spaces are
    // kept.
    QTextStream in(stdin);
    return in.readLine();
}

// The files are changed first and the keyring follows. In the other order a failed change would
// leave a keyring entry that does not fit the files.
int changePassword(const QString& dir) {
    const QString newPassword = secretFromInput();
    const Password_Change::Outcome changed =
        Password_Change::Change(dir, Database_Password(), newPassword);
    (changed.ok ? out() : err()) << changed.message << Qt::endl;
    if (!changed.ok)
        return 1;
    if (Db_Password::From_Keyring()) {
        System_Keyring keyring;
        QString error;
        if (keyring.Write(newPassword, &error)) {
            out() << "The new password is stored in the system keyring." << Qt::endl;
        } else {
            // The files already have the new password at this point and are not changed back, so
            // the message names the command that stores it.
            err() << "The new password could not be stored in the system keyring (" << error
                  << "); store it with: norvane-db store-password" << Qt::endl;
            return 1;
        }
    } else {
        out() << "Give the program the new password: set NORVANE_DB_PASSWORD, or keep it in the "
                 "system keyring with: norvane-db store-password"
              << Qt::endl;
    }
    return 0;
}

int storePassword() {
    System_Keyring keyring;
    QString error;
    // Written before the setting is touched: if this fails, the settings do not point to a keyring
    // that lacks the password.
    if (!keyring.Write(secretFromInput(), &error)) {
        err() << "The password could not be stored in the system keyring: " << error << Qt::endl;
        return 1;
    }
    // Both names are spelled out because a plain QSettings would use the application name,
    // norvane-db here, and end up in a different place.
    QSettings settings(QStringLiteral("Norvane"), QStringLiteral("Norvane Nutrient Calculator"));
    settings.setValue(Db_Password::Setting_Key, Db_Password::Keyring_Marker);
    out() << "The password is kept in the system keyring; the settings name the keyring."
          << Qt::endl;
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
        "--usda-source\n"
        "  rekey        change the password of the three files in --dir, all or nothing\n"
        "               (the new password is read from standard input)\n"
        "  store-password  keep the password (read from standard input) in the system "
        "keyring\n"
        "  check        check every page of the three files in --dir and report each\n"
        "  recover      copy every readable row of a damaged NORVANE_MAIN.mdb in --dir into\n"
        "               a fresh one in the folder --to (the damaged file is only read)"));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("create, import-usda, rekey, store-password, check or recover"));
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
    const QCommandLineOption toOption(QStringLiteral("to"),
                                      QStringLiteral("recover: the folder that gets the new file."),
                                      QStringLiteral("folder"));
    parser.addOptions({dirOption, sourceOption, releaseOption, ifMissingOption, toOption});
    // Ends the program by itself for --help and for an unknown option.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    const QString dir = parser.value(dirOption);
    // Handed over by address, so it has to outlive every request for the password; as a local of
    // main() it does.
    System_Keyring keyring;
    Db_Password::Set_Secret_Store(&keyring);
    // Compares the whole list, so an extra argument falls through to the usage text. It stands
    // before the test for --dir, which this command does not need.
    if (positional == QStringList{QStringLiteral("store-password")})
        return storePassword();
    if (positional.size() != 1 || dir.isEmpty()) {
        err() << "usage: norvane-db create|import-usda|rekey|check|recover --dir FOLDER "
                 "[--usda-source FOLDER] [--release NAME] [--to FOLDER]"
              << Qt::endl;
        return 2;
    }
    // A password change cut short is finished or undone before anything else.
    const Password_Change::Outcome recovered = Password_Change::Recover(dir);
    // A message does not mean failure: with ok true it goes to standard output and the command
    // runs on.
    if (!recovered.message.isEmpty())
        (recovered.ok ? out() : err()) << recovered.message << Qt::endl;
    if (!recovered.ok)
        return 1;
    Database_Password(); // the keyring, when named, is asked here, once
    // Read after the call above, since the notice results from fetching the password. It does not
    // stop the command.
    if (!Db_Password::Notice().isEmpty())
        err() << Db_Password::Notice() << Qt::endl;
    if (positional.first() == QLatin1String("rekey"))
        return changePassword(dir);
    if (positional.first() == QLatin1String("check"))
        return checkFiles(dir);
    if (positional.first() == QLatin1String("recover")) {
        if (!parser.isSet(toOption)) {
            err() << "recover needs --to" << Qt::endl;
            return 2;
        }
        return recover(dir, parser.value(toOption));
    }
    // A missing --usda-source is passed on as an empty string here, whereas import-usda insists on
    // it.
    if (positional.first() == QLatin1String("create"))
        return create(dir, parser.value(sourceOption), parser.value(releaseOption));
    if (positional.first() == QLatin1String("import-usda")) {
        if (!parser.isSet(sourceOption)) {
            err() << "import-usda needs --usda-source" << Qt::endl;
            return 2;
        }
        return importUsda(dir, parser.value(sourceOption), parser.value(releaseOption));
    }
    // Reached after the recovery above, so even a mistyped command first settles an interrupted
    // password change.
    err() << "unknown command: " << positional.first() << Qt::endl;
    return 2;
}
