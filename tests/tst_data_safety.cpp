// The user's files when things go against them: another program holding
// them open, a keyring that cannot answer, a kill in the middle of a restore
// or an import, other local users, and backups that would mislead.
#include "data/db_files.h"
#include "data/folded_keys.h"
#include "data/part_file.h"
#include "data/private_files.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "setup/backup.h"
#include "setup/data_folder_maker.h"
#include "setup/folder_restore.h"
#include "setup/password_change.h"
#include "test_support.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// What one finished run of the command line tool gave: its exit code and both output streams
// decoded from UTF-8, so a test can compare whole messages, line ends included.
struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

// Starts the norvane-db that lies beside the test program, so both come from the same build
// folder, and blocks until it ends. The environment given replaces the whole environment of the
// child, so a caller that wants one variable changed starts from systemEnvironment() and edits
// that copy.
ToolRun runTool(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/norvane-db"), arguments);
    // Two minutes instead of Qt's default of 30 seconds, because create, restore and import-usda
    // work through the USDA source folder.
    tool.waitForFinished(120000);
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// The permission bits alone: a regular file's st_mode of 0100600 masked with 0777 gives 0600. A
// path that cannot be read gives -1, which equals no mode, so a missing file fails a comparison.
// stat follows symlinks, so the result is that of the file a link names.
int modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

QString filePath(const QString& dir, DbKind kind) {
    return QDir(dir).filePath(DbFiles::fileName(kind));
}

// Names ending in .mdb only. Where a test must also notice stray copies or part files, it lists
// the folder with QDir::Files and no name filter.
QStringList dbFilesIn(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("*.mdb")}, QDir::Files);
}

// Each value in a table of the document: its columns and rows.
struct TablePart {
    // A reference, so edits land in the caller's object. That object is itself a copy taken out of
    // the document's root, and the caller has to put it back there before writing the document
    // out.
    QJsonObject& part;
    QString table;
    // The place of a named column, which is also the index of its value in each row, since a row
    // is a plain array in the order of "columns". A name that is not listed gives -1, which is no
    // valid index for a row.
    int column(const QString& name) const {
        const QJsonArray columns = part[table].toObject()[QStringLiteral("columns")].toArray();
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).toString() == name)
                return i;
        return -1;
    }
    QJsonArray rows() const { return part[table].toObject()[QStringLiteral("rows")].toArray(); }
    // Qt's JSON values are copied when read, so changing the result of toObject() would not touch
    // the document. The table's entry is taken out, changed and stored again; its "columns" stay
    // as they were.
    void setRows(const QJsonArray& rows) {
        QJsonObject entry = part[table].toObject();
        entry[QStringLiteral("rows")] = rows;
        part[table] = entry;
    }
    // Needs at least one row and a column of that name. It works from the inside out on copies:
    // the value goes into the row, the row into the rows, and setRows() puts these into the table.
    void setFirstRowValue(const QString& name, const QJsonValue& value) {
        QJsonArray all = rows();
        QJsonArray row = all.at(0).toArray();
        row[column(name)] = value;
        all[0] = row;
        setRows(all);
    }
};

// The main and the settings file of a folder, opened for a backup or a restore.
struct UserFiles {
    SqlDatabase main;
    SqlDatabase settings;
    // Opens the main file first and tries the settings file only when that worked; false means at
    // least one of the two is not open. Both are opened under the same password.
    bool open(const QString& dir, const QString& password) {
        return main.open(filePath(dir, DbKind::Main), password,
                         SqlDatabase::OpenMode::ExistingFile) &&
               settings.open(filePath(dir, DbKind::Cust), password,
                             SqlDatabase::OpenMode::ExistingFile);
    }
};

} // namespace

// Tests of norvane-db and of the classes behind it, run on real database files. initTestCase()
// builds one set of files, since building from the USDA source is the slow part, and init() gives
// each test its own copy, so a test may change, lock or re-encrypt its folder without touching the
// next one's. Most checks come in pairs: the exact message of a refusal, then proof by digest,
// file count or content that the files stayed as they were.
class TestDataSafety : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString made;   // fresh files of the tool's own making, copied for each test
    QString folder; // the test's own copy
    QString password;
    // The busy timeout lives in hooks shared by the whole process. Tests that shorten it rely on
    // this value being put back around each test.
    int savedBusyTimeout = 0;

    // The target must hold no database files yet, because QFile::copy() does not overwrite;
    // callers remove an old folder first. A QVERIFY that fails in here returns from this helper
    // only, while the test is still marked as failed.
    void copyFolder(const QString& from, const QString& to) {
        QVERIFY(PrivateFiles::makeFolder(to));
        for (DbKind kind : DbFiles::allKinds())
            QVERIFY(QFile::copy(filePath(from, kind), filePath(to, kind)));
    }

    // Gives empty bytes when either file does not open or the backup cannot be written; the reason
    // is dropped. Two calls on unchanged files are expected to give the same bytes, which several
    // tests use for comparison.
    QByteArray backupOf(const QString& dir) {
        UserFiles files;
        QString error;
        return files.open(dir, password) ? Backup::write(files.main, files.settings, &error)
                                         : QByteArray();
    }

    // Empty when the document was restored into the folder's files, else why not.
    QString restoreInto(const QString& dir, const QByteArray& document) {
        // Files that do not open give a text of their own, so a caller that expects the empty
        // string of success cannot mistake that case for a restore.
        UserFiles files;
        if (!files.open(dir, password))
            return QStringLiteral("(the files do not open)");
        QString error;
        return Backup::restore(document, files.main, files.settings, &error) ? QString() : error;
    }

    // The names joined with commas, in rowid order so that two folders can be compared as strings.
    // A file that does not open gives a fixed text, which the password change test uses to show
    // that the old password has stopped working.
    QString pantryNames(const QString& dir) {
        SqlDatabase main;
        if (!main.open(filePath(dir, DbKind::Main), password, SqlDatabase::OpenMode::ReadOnlyFile))
            return QStringLiteral("(does not open)");
        return main.texts(QStringLiteral("SELECT PANTRY_NAME FROM T_Pantry ORDER BY rowid"))
            .join(QLatin1Char(','));
    }

private slots:
    void initTestCase() {
        enterTestMode();
        // A skip in initTestCase() skips the whole class, as no test here can run without the
        // files built from this folder.
        if (qEnvironmentVariableIsEmpty("NORVANE_USDA_SR21_DIR"))
            QSKIP("NORVANE_USDA_SR21_DIR names no USDA source folder");
        password = testDatabasePassword();
        QVERIFY(!password.isEmpty());
        savedBusyTimeout = testHooks().busyTimeoutMs;
        made = work.filePath(QStringLiteral("made"));
        const DataFolderMaker::Result result = DataFolderMaker::makeMissing(
            made, qEnvironmentVariable("NORVANE_USDA_SR21_DIR"), QString(), password);
        QVERIFY2(result.ok, qPrintable(result.errors.join('\n')));
        SqlDatabase main;
        QVERIFY(
            main.open(filePath(made, DbKind::Main), password, SqlDatabase::OpenMode::ExistingFile));
        // The one row of user data the tests look for. Its accents matter: the folded key differs
        // from the name, which the unfolded key case needs, and the name gives the cut document a
        // string to end in.
        SqlQuery insert = main.query(QStringLiteral(
            "INSERT INTO T_Pantry (PANTRY_NAME, PANTRY_NAME_KEY, PANTRY_COST) VALUES (?, ?, 1.5)"));
        QVERIFY(insert.bind(1, "Crème fraîche").bind(2, foldKey("Crème fraîche")).exec());
    }
    void init() {
        testHooks().busyTimeoutMs = savedBusyTimeout;
        folder = work.filePath(QStringLiteral("folder"));
        // A failed or finished test may have left changed files here, and copyFolder() cannot copy
        // over them.
        QDir(folder).removeRecursively();
        copyFolder(made, folder);
    }
    // Qt Test calls this after a failed test too, so a test that returns early does not leave its
    // short timeout behind.
    void cleanup() { testHooks().busyTimeoutMs = savedBusyTimeout; }

    // Another program in the middle of a save: the password change refuses
    // and the other program's write is kept; idle, it does not stand in the way.
    void a_password_change_never_loses_another_programs_write() {
        // The refusal comes only after the wait for the lock has run out, so a short wait keeps
        // the test quick.
        testHooks().busyTimeoutMs = 200;
        SqlDatabase other;
        QVERIFY(other.open(filePath(folder, DbKind::Main), password,
                           SqlDatabase::OpenMode::ExistingFile));
        // The write stays uncommitted while the password change runs. The cost goes from 1.5 to
        // 2.25, so the value found at the end tells whether this write survived.
        QVERIFY(other.beginTransaction());
        QVERIFY(other.exec("UPDATE T_Pantry SET PANTRY_COST = 2.25"));
        const PasswordChange::Outcome refused =
            PasswordChange::change(folder, password, QStringLiteral("new one"), &testHooks());
        QVERIFY(!refused.ok);
        QCOMPARE(refused.message, QStringLiteral("NORVANE_MAIN.mdb is in use by another program; "
                                                 "close it first; every file keeps its old "
                                                 "password."));
        // The commit has to work after the refusal: had the file been replaced or encrypted anew
        // under this connection, the write would be lost.
        QVERIFY(other.commit());
        other.close();
        QCOMPARE(dbFilesIn(folder).size(), 3);
        // The three database files and nothing else, so the refused change has cleaned up whatever
        // it made on the way.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3); // no copy left
        SqlDatabase main;
        QVERIFY(main.open(filePath(folder, DbKind::Main), password,
                          SqlDatabase::OpenMode::ExistingFile));
        QCOMPARE(main.scalar("SELECT PANTRY_COST FROM T_Pantry").toDouble(), 2.25);
        main.close();

        // The settings file held too (the lock of each file is taken).
        QVERIFY(other.open(filePath(folder, DbKind::Cust), password,
                           SqlDatabase::OpenMode::ExistingFile));
        // BEGIN IMMEDIATE takes SQLite's write lock at once without any change to the data. The
        // main file is free this time, so the message must name the settings file.
        QVERIFY(other.exec("BEGIN IMMEDIATE"));
        QCOMPARE(PasswordChange::change(folder, password, "new one").message,
                 QStringLiteral("NORVANE_CUST.mdb is in use by another program; close it "
                                "first; every file keeps its old password."));
        QVERIFY(other.rollback());
        // The other connection is still open but holds no lock after its rollback, and that alone
        // must not block the change.
        QVERIFY(PasswordChange::change(folder, password, "new one").ok);
        QCOMPARE(pantryNames(folder), QStringLiteral("(does not open)"));
    }

    // recover reads the main file whole: a program writing it meanwhile makes
    // it refuse, and nothing is copied.
    void recover_refuses_a_file_another_program_is_writing() {
        SqlDatabase other;
        QVERIFY(other.open(filePath(folder, DbKind::Main), password,
                           SqlDatabase::OpenMode::ExistingFile));
        QVERIFY(other.beginTransaction());
        QVERIFY(other.exec("UPDATE T_Pantry SET PANTRY_COST = 2.25"));
        // The same target is used for the refused run and the one that succeeds, so the refusal
        // must leave nothing there that stands in the way of the second run.
        const QString to = work.filePath("recovered");
        ToolRun run = runTool({"recover", "--dir", folder, "--to", to});
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, QStringLiteral("NORVANE_MAIN.mdb is in use by another program; close "
                                         "it first; nothing was copied.\n"));
        QVERIFY(!QFileInfo::exists(filePath(to, DbKind::Main)));
        QVERIFY(other.commit());
        other.close();
        run = runTool({"recover", "--dir", folder, "--to", to});
        QCOMPARE(run.code, 0);
        QCOMPARE(pantryNames(to), pantryNames(folder));
    }

    // The settings name the keyring and no keyring answers: no command runs
    // under the shipped default or any other password.
    void the_tool_refuses_when_the_keyring_cannot_answer() {
        QTemporaryDir config;
        QVERIFY(QDir().mkpath(config.filePath("Norvane")));
        // The path has the form QSettings uses on Unix: a folder for the organization and a .conf
        // file for the application, below the configuration folder. XDG_CONFIG_HOME points the
        // tool here, so the settings of whoever runs the tests play no part.
        QFile settings(config.filePath("Norvane/Norvane Nutrient Calculator.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Database]\nPassword=keyring:\n");
        settings.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A password given in this variable would spare the tool the keyring, and the case under
        // test would never arise.
        environment.remove("NORVANE_DB_PASSWORD");
        environment.insert("XDG_CONFIG_HOME", config.path());
        // No socket exists at this address, so a keyring running in the real desktop session
        // cannot answer by chance.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/norvane-test-bus");
        const QString backup = work.filePath("keyring.json");
        QFile file(backup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A complete backup, so that restore has no other reason to refuse than the keyring.
        file.write(backupOf(folder));
        file.close();
        const QString fresh = work.filePath("fresh");
        const QString usda = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
        const QList<QStringList> commands = {
            {"create", "--dir", fresh, "--usda-source", usda},
            {"restore", backup, "--dir", fresh, "--usda-source", usda},
            {"import-usda", "--dir", folder, "--usda-source", usda},
            {"check", "--dir", folder}};
        const QByteArray before = fileDigest(filePath(folder, DbKind::Usda));
        for (const QStringList& command : commands) {
            const ToolRun run = runTool(command, environment);
            QCOMPARE(run.code, 1);
            // The text between the parentheses is the keyring's own reason and may differ between
            // systems, so only the start and the end of the message are compared.
            QVERIFY2(run.err.startsWith("The database password could not be read from the "
                                        "system keyring ("),
                     qPrintable(run.err));
            QVERIFY2(run.err.endsWith("). Nothing was done; unlock the keyring, or give the "
                                      "password in NORVANE_DB_PASSWORD.\n"),
                     qPrintable(run.err));
            // One line end means one line: no second error follows the refusal.
            QCOMPARE(run.err.count('\n'), 1);
            // create and restore would make this folder. It is checked after each command, so a
            // failure names the command that made it.
            QVERIFY2(!QFileInfo::exists(fresh), qPrintable(command.join(' ')));
        }
        QCOMPARE(fileDigest(filePath(folder, DbKind::Usda)), before);
    }

    // A restore stopped after each of its steps, as a kill there would:
    // never a folder that opens with the seed data only; the next restore
    // clears what was left and makes the folder whole.
    void a_restore_cut_short_leaves_no_folder_that_opens_empty() {
        QBuffer document;
        document.setData(backupOf(folder));
        QVERIFY(document.open(QIODevice::ReadOnly));
        FolderRestore::Request request;
        request.document = &document;
        request.target = work.filePath("restored");
        request.usdaSource = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
        request.password = password;
        // The restore builds in this folder beside the target. The checks below tell the two
        // apart: after a stop the temporary folder may remain, but the target must not be there.
        const QString temporary = request.target + FolderRestore::kTemporarySuffix;
        // Each round after the first starts with the temporary folder of the round before, so
        // clearing leftovers is exercised here as well. The target is still missing after step 3,
        // so it takes its final name only later.
        for (int step = 1; step <= 3; ++step) {
            request.stopAfterStep = step;
            // A restore reads from the device's current position, so the buffer is wound back
            // before each run; otherwise the next one would start where the last stopped reading.
            document.reset();
            FolderRestore::restore(request);
            QVERIFY2(!QFileInfo::exists(request.target), qPrintable(QString::number(step)));
            QVERIFY(QFileInfo::exists(temporary));
        }
        // Zero asks for no stop, and the restore runs to its end.
        request.stopAfterStep = 0;
        document.reset();
        const FolderRestore::Result whole = FolderRestore::restore(request);
        QVERIFY2(whole.ok, qPrintable(whole.errors.join('\n')));
        QCOMPARE(whole.notes, QStringList{QStringLiteral("Removed %1, left by a restore that did "
                                                         "not finish.")
                                              .arg(temporary)});
        QVERIFY(!QFileInfo::exists(temporary));
        // This name comes from the backup and not from a freshly built folder, so finding it shows
        // that the user's rows arrived.
        QCOMPARE(pantryNames(request.target), QStringLiteral("Crème fraîche"));
        QCOMPARE(dbFilesIn(request.target).size(), 3);

        // A refused backup leaves neither folder.
        request.target = work.filePath("refused");
        QBuffer incomplete;
        // Format and version are right, so the refusal comes from the content: with no "main" at
        // all, the first table looked for is reported missing.
        incomplete.setData("{\"format\": \"norvane-backup\", \"version\": 1}");
        QVERIFY(incomplete.open(QIODevice::ReadOnly));
        request.document = &incomplete;
        const FolderRestore::Result refused = FolderRestore::restore(request);
        QVERIFY(!refused.ok);
        QCOMPARE(refused.errors,
                 QStringList{QStringLiteral("main: the table \"T_Pantry\" is missing")});
        QVERIFY(!QFileInfo::exists(request.target));
        QVERIFY(!QFileInfo::exists(request.target + FolderRestore::kTemporarySuffix));
    }

    // import-usda killed while it builds: its part file is left, and the
    // next run removes it and says so; a part file being built is left alone.
    void a_killed_import_leaves_no_part_file_after_the_next_run() {
        // The part file's name is the final name plus a suffix, so it lies in the same folder as
        // the file it is to become.
        const QString part = filePath(folder, DbKind::Usda) + PartFile::kSuffix;
        QProcess import;
        import.start(QCoreApplication::applicationDirPath() + "/norvane-db",
                     {"import-usda", "--dir", folder, "--usda-source",
                      qEnvironmentVariable("NORVANE_USDA_SR21_DIR")});
        // Waits until the part file holds some bytes, so the kill lands while the file is being
        // built. A new QFileInfo is made on each try because an existing one may answer from its
        // cache.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(part).size() > 0, 30000);
        import.kill();
        QVERIFY(import.waitForFinished());
        // kill() sends SIGKILL on Unix, which a process cannot catch, so no cleanup ran and the
        // part file must still be there.
        QVERIFY(QFileInfo::exists(part));

        // Stays in scope to the end of the test and so stands for a run still at work. The check
        // command must tell it from the dead run's file next to it: it removes and reports one,
        // and leaves the other without a word.
        PartFile building(filePath(folder, DbKind::Main)); // another run at work
        QString error;
        QVERIFY2(building.create(&error), qPrintable(error));
        const ToolRun check = runTool({"check", "--dir", folder});
        QCOMPARE(check.code, 0);
        QCOMPARE(check.err,
                 QStringLiteral("Removed %1, left by a run that did not finish.\n").arg(part));
        QVERIFY(!QFileInfo::exists(part));
        QVERIFY(QFileInfo::exists(building.path()));
        // A second builder for the same file is turned away while the first one lives, and its
        // error names the part file in use.
        QVERIFY(!PartFile(filePath(folder, DbKind::Main)).create(&error));
        QCOMPARE(
            error,
            QStringLiteral("%1 is being built by another run of the program").arg(building.path()));
    }

    // A wrong password builds nothing; a release name that cannot be
    // recorded is said, with exit 1.
    void import_usda_checks_the_password_first_and_reports_the_release_write() {
        const QString usda = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
        const QByteArray before = fileDigest(filePath(folder, DbKind::Usda));
        QProcessEnvironment wrong = QProcessEnvironment::systemEnvironment();
        wrong.insert("NORVANE_DB_PASSWORD", "not the password");
        ToolRun run = runTool({"import-usda", "--dir", folder, "--usda-source", usda}, wrong);
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, QStringLiteral("Can not open database file: NORVANE_MAIN.mdb\n"
                                         "file is encrypted or is not a database\n"
                                         "Nothing was imported: the new file would not open "
                                         "with your files' password.\n"));
        QCOMPARE(fileDigest(filePath(folder, DbKind::Usda)), before);
        // Still three files in all, so no part file was started before the password was found
        // wrong.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);

        {
            // A settings file that lacks its table (written by another tool).
            SqlDatabase cust;
            QVERIFY(cust.open(filePath(folder, DbKind::Cust), password,
                              SqlDatabase::OpenMode::ExistingFile));
            // Renaming the table leaves a file that opens under the right password but has no
            // T_CUST to write the release name to. The block ends the connection before the tool
            // runs.
            QVERIFY(cust.exec("ALTER TABLE T_CUST RENAME TO T_CUST_OLD"));
        }
        run = runTool({"import-usda", "--dir", folder, "--usda-source", usda});
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, QStringLiteral("The release name could not be recorded in the "
                                         "settings: NORVANE_CUST.mdb: no such table: T_CUST\n"));
    }

    // Under the usual umask 022 every folder and file holding the user's
    // data is the user's alone; a folder made before is tightened, once.
    void the_users_files_are_for_the_user_alone() {
        // The mask is inherited by the child processes. Under 022 a plainly created file gets 0644
        // and a folder 0755, so the 0600 and 0700 found below must come from the program and not
        // from a stricter mask of the person running the tests.
        const mode_t saved = ::umask(022);
        const QString fresh = work.filePath("modes");
        const QString backup = work.filePath("modes.json");
        const QString restored = work.filePath("modes-restored");
        const QString usda = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
        QCOMPARE(runTool({"create", "--dir", fresh, "--usda-source", usda}).code, 0);
        QCOMPARE(runTool({"backup", backup, "--dir", fresh}).code, 0);
        QCOMPARE(runTool({"restore", backup, "--dir", restored, "--usda-source", usda}).code, 0);
        QProcess rekey;
        rekey.start(QCoreApplication::applicationDirPath() + "/norvane-db",
                    {"rekey", "--dir", fresh});
        // rekey takes the new password from standard input; closing the channel then gives it the
        // end of input, so it does not wait for more.
        rekey.write("another password\n");
        rekey.closeWriteChannel();
        QVERIFY(rekey.waitForFinished());
        QCOMPARE(rekey.exitCode(), 0);
        ::umask(saved);
        QCOMPARE(modeOf(backup), 0600);
        // The first folder has been through create and rekey, the second through restore, so files
        // written by all three commands are looked at.
        for (const QString& dir : {fresh, restored}) {
            QCOMPARE(modeOf(dir), 0700);
            for (DbKind kind : DbFiles::allKinds())
                QCOMPARE(modeOf(filePath(dir, kind)), 0600);
        }

        // The test's own folder is loosened by hand to what an ordinary umask would have given.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        for (DbKind kind : DbFiles::allKinds())
            QVERIFY(::chmod(QFile::encodeName(filePath(folder, kind)).constData(), 0644) == 0);
        const QStringList lines = PrivateFiles::tightenDataFolder(folder);
        // One line for the folder and one for each of the three files.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.first(), QStringLiteral("%1 was readable by other users (mode 755); it "
                                               "is now 700")
                                    .arg(folder));
        QCOMPARE(modeOf(folder), 0700);
        for (DbKind kind : DbFiles::allKinds())
            QCOMPARE(modeOf(filePath(folder, kind)), 0600);
        // The second call finds nothing left to tighten and says nothing, so the user is told
        // once.
        QCOMPARE(PrivateFiles::tightenDataFolder(folder), QStringList());
    }

    // A symlink at the backup's path is replaced by the backup, never
    // written through: neither the file it names nor a file it would make.
    void a_backup_replaces_a_symlink_at_its_path() {
        const QString victim = work.filePath("victim.txt");
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
        file.close();
        const QString dangling = work.filePath("elsewhere.json");
        // Two kinds of link: one to an existing file that must keep its text, and one to a missing
        // file that must not come into being.
        for (const QString& pointed : {victim, dangling}) {
            const QString backup = work.filePath("linked.json");
            // Clears the backup of the round before, since QFile::link() does not replace an
            // existing file. In the first round there is nothing to remove, so the result is not
            // checked.
            QFile::remove(backup);
            QVERIFY(QFile::link(pointed, backup));
            QCOMPARE(runTool({"backup", backup, "--dir", folder}).code, 0);
            // Checked before the mode, because modeOf() follows links and would report on the file
            // behind one.
            QVERIFY(!QFileInfo(backup).isSymLink());
            QCOMPARE(modeOf(backup), 0600);
            QFile written(backup);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), backupOf(folder));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept\n"));
        QVERIFY(!QFileInfo::exists(dangling));
        // The folder "none" does not exist, so this also shows that backup does not create missing
        // folders and passes on the system's reason.
        const QString nowhere = work.filePath("none/backup.json");
        QCOMPARE(runTool({"backup", nowhere, "--dir", folder}).err,
                 nowhere + ": cannot be written: No such file or directory\n");
    }

    // Each document is refused with its reason and both files keep their
    // bytes; whole numbers beyond 2^53 come back as they were.
    void backups_that_would_mislead_are_refused_before_anything_is_written_data() {
        // "change" picks the branch that edits a good backup, and "reason" is the exact error the
        // restore must give for it.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no settings row")
            << "no settings row"
            << "settings: T_CUST must hold the one settings row; it holds 0";
        QTest::newRow("unfolded name key")
            << "unfolded key"
            << "main: the row of T_Pantry named \"Crème fraîche\" has PANTRY_NAME_KEY \"Crème "
               "fraîche\", not the folded name";
        QTest::newRow("version as a string") << "version text"
                                             << "the format version is not a whole number: \"1\"";
        QTest::newRow("version with a fraction") << "version fraction"
                                                 << "the format version is not a whole number: 1.5";
        // SQLite gives "datatype mismatch" when a value that is no integer goes into an INTEGER
        // PRIMARY KEY. The fault lies in the settings, so the main file must be left unchanged
        // although its own part of the backup is good.
        QTest::newRow("settings refused after main") << "bad settings value"
                                                     << "T_NUTR_NAMES: datatype mismatch";
    }
    void backups_that_would_mislead_are_refused_before_anything_is_written() {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        // root, main and settings are separate copies. The branches edit one of them, and main and
        // settings are stored back into root before the document is written out.
        QJsonObject root = QJsonDocument::fromJson(backupOf(folder)).object();
        QJsonObject main = root["main"].toObject();
        QJsonObject settings = root["settings"].toObject();
        if (change == "no settings row") {
            TablePart{settings, "T_CUST"}.setRows({});
        } else if (change == "unfolded key") {
            TablePart{main, "T_Pantry"}.setFirstRowValue("PANTRY_NAME_KEY", "Crème fraîche");
        } else if (change == "version text") {
            root["version"] = "1";
        } else if (change == "version fraction") {
            root["version"] = 1.5;
        } else {
            TablePart{settings, "T_NUTR_NAMES"}.setFirstRowValue("NUTR_NO", "not a number");
        }
        root["main"] = main;
        root["settings"] = settings;
        const QByteArray mainBefore = fileDigest(filePath(folder, DbKind::Main));
        const QByteArray custBefore = fileDigest(filePath(folder, DbKind::Cust));
        // QJsonObject keeps its keys sorted, so in the text written here "main" still comes before
        // "settings" and "columns" before "rows", as the restore needs.
        QCOMPARE(restoreInto(folder, QJsonDocument(root).toJson()), reason);
        QCOMPARE(fileDigest(filePath(folder, DbKind::Main)), mainBefore);
        QCOMPARE(fileDigest(filePath(folder, DbKind::Cust)), custBefore);
    }

    void whole_numbers_beyond_two_to_the_53_come_back_unchanged() {
        // 9007199254740993, the first whole number a double cannot hold: it would round to
        // 9007199254740992. A value that passed through a double on the way out or back would
        // show.
        const qint64 big = (qint64(1) << 53) + 1;
        {
            SqlDatabase main;
            QVERIFY(main.open(filePath(folder, DbKind::Main), password,
                              SqlDatabase::OpenMode::ExistingFile));
            QVERIFY(main.query("INSERT INTO T_Recipe (RCPE_ID, RCPE_NAME, RCPE_SERV) "
                               "VALUES (?, 'Big', 1)")
                        .bind(1, big)
                        .exec());
        }
        const QByteArray document = backupOf(folder);
        // The digits must already be right in the text; otherwise an error in writing could be
        // taken for one in reading.
        QVERIFY(document.contains(QByteArray::number(big)));
        const QString other = work.filePath("other");
        QDir(other).removeRecursively();
        // Copied from the files as first built, which lack the new recipe, so the row found
        // afterwards can only have come from the document.
        copyFolder(made, other);
        QCOMPARE(restoreInto(other, document), QString());
        UserFiles restored;
        QVERIFY(restored.open(other, password));
        QCOMPARE(restored.main.scalar("SELECT RCPE_ID FROM T_Recipe WHERE RCPE_NAME = 'Big'")
                     .toLongLong(),
                 big);
        // Writing the restored files out again gives the same bytes, which covers the other tables
        // too.
        QCOMPARE(backupOf(other), document);
    }

    // The backup is written row by row; its text is what QJsonDocument's
    // indented form gives for the same tree, so old backups and new ones are
    // the same bytes, whatever the values: escapes, numbers of every kind,
    // text beyond Latin-1, an empty table.
    void a_backup_is_the_text_qjsondocument_writes_for_it() {
        {
            SqlDatabase main;
            QVERIFY(main.open(filePath(folder, DbKind::Main), password,
                              SqlDatabase::OpenMode::ExistingFile));
            QVERIFY(main.exec("DELETE FROM T_Group_Child"));
            QVERIFY(main.exec("DELETE FROM T_Group"));
            SqlQuery insert = main.query("INSERT INTO T_Recipe (RCPE_ID, RCPE_NAME, RCPE_SERV, "
                                         "RCPE_MEMO) VALUES (?, ?, ?, ?)");
            // A negative number far beyond 2^53, then a text with a quote, a backslash, a
            // character outside the basic plane, a tab and a control character, then a fraction,
            // then line ends of both kinds.
            QVERIFY(insert.bind(1, -(qint64(1) << 62))
                        .bind(2, QString::fromUtf8("Tarte \"fine\" \\ 🍰\t\x01 ünd </script>"))
                        .bind(3, 0.1)
                        .bind(4, "line one\nline two\r\n")
                        .exec());
            // Very large and very small values, for which the exponent form of a number is used.
            QVERIFY(main.exec("UPDATE T_Pantry SET WATER = 1e300, PANTRY_COST = 1e-7"));
            QVERIFY(main.exec("INSERT INTO T_Recipe (RCPE_ID, RCPE_NAME, RCPE_SERV) "
                              "VALUES (8, 'Whole double', 6.0)"));
        }
        const QByteArray document = backupOf(folder);
        // A table's keys are indented by twelve spaces, even where its rows have been deleted.
        QVERIFY(document.contains("\"T_Group\": {\n            \"columns\""));
        // Parsing and writing again sorts the keys and sets the spacing anew, so the bytes agree
        // only if the backup itself keeps Qt's key order, indentation, escapes and number format.
        QCOMPARE(document, QJsonDocument::fromJson(document).toJson(QJsonDocument::Indented));
        const QString other = work.filePath("other");
        QDir(other).removeRecursively();
        copyFolder(made, other);
        QCOMPARE(restoreInto(other, document), QString());
        QCOMPARE(backupOf(other), document);
    }

    // A document is read as its rows go into the files; a fault found past
    // rows already written still leaves both files as they were.
    void faults_met_while_reading_are_refused_whole_data() {
        // "edit" names the damage done to a good backup. A "%1" in "reason" is filled with the
        // byte offset that the edit works out.
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cut in a string")
            << QByteArray("cut in a string") << "not a backup: unterminated string at offset %1";
        QTest::newRow("cut in an object")
            << QByteArray("cut in an object") << "not a backup: unterminated object at offset %1";
        // The parser quotes what it read last: the version's 1, the closing brace and the added x,
        // with each line feed shown as U+000A.
        QTest::newRow("text after the document")
            << QByteArray("text after")
            << "not a backup: syntax error while parsing value - invalid literal; last read: "
               "'1<U+000A>}<U+000A>x'; expected end of input at offset %1";
        QTest::newRow("an array") << QByteArray("array")
                                  << "not a backup: the document is not an object at offset 0";
        QTest::newRow("rows before columns")
            << QByteArray("rows first") << "main: T_Pantry lists its rows before its columns";
        QTest::newRow("a table twice")
            << QByteArray("table twice") << "settings: the table \"T_NUTR_NAMES\" appears twice";
        QTest::newRow("main twice")
            << QByteArray("main twice") << "\"main\" appears twice in the backup";
    }
    void faults_met_while_reading_are_refused_whole() {
        QFETCH(QByteArray, edit);
        QFETCH(QString, reason);
        const QByteArray good = backupOf(folder);
        QByteArray document = good;
        // Zero means that the expected reason has no place for an offset.
        qsizetype offset = 0;
        if (edit == "cut in a string") {
            // Two bytes on from the start is just after "Cr", inside the string and before the two
            // bytes of the accented letter, so no character is split. The text ends there, and
            // that is the offset reported.
            offset = good.indexOf("Crème") + 2;
            document = good.left(offset);
        } else if (edit == "cut in an object") {
            // The searched text is 13 characters long; the fourteenth is the line feed after the
            // brace. The cut leaves the object open with nothing in it.
            offset = good.indexOf("\"settings\": {") + 14;
            document = good.left(offset);
        } else if (edit == "text after") {
            document = good + "x";
            // Offsets count from zero, so the added x stands at the length of the good document.
            offset = good.size();
        } else if (edit == "array") {
            document = "[" + good + "]";
        } else if (edit == "rows first") {
            // Puts an empty "rows" ahead of the table's real "columns", so the fault lies in the
            // order and not in a missing part.
            document.replace("\"T_Pantry\": {", "\"T_Pantry\": {\"rows\": [],");
        } else if (edit == "table twice") {
            const qsizetype start = good.indexOf("        \"T_NUTR_NAMES\"");
            // The closing brace of a table stands after a line feed and eight spaces, ten
            // characters in all, so end is just past the brace.
            const qsizetype end = good.indexOf("\n        }", start) + 10;
            // The copy goes in before the original with a comma after it. The text stays valid
            // JSON, and only the repeated name is wrong.
            document.insert(start, good.mid(start, end - start) + ",\n");
        } else {
            // The empty "main" comes first, yet the error expected is the repeated name and not a
            // missing table.
            document.replace("\"main\": {", "\"main\": {}, \"main\": {");
        }
        const QByteArray mainBefore = fileDigest(filePath(folder, DbKind::Main));
        const QByteArray custBefore = fileDigest(filePath(folder, DbKind::Cust));
        QCOMPARE(restoreInto(folder, document), offset ? reason.arg(offset) : reason);
        QCOMPARE(fileDigest(filePath(folder, DbKind::Main)), mainBefore);
        QCOMPARE(fileDigest(filePath(folder, DbKind::Cust)), custBefore);
    }

    // A file another program holds is waited for once, not once per way of
    // opening it.
    void a_held_file_is_waited_for_once() {
        testHooks().busyTimeoutMs = 1500;
        SqlDatabase other;
        QVERIFY(other.open(filePath(folder, DbKind::Main), password,
                           SqlDatabase::OpenMode::ExistingFile));
        // SQLite's strongest lock, taken so that the file cannot be opened even for reading and
        // each way of opening it meets the same obstacle.
        QVERIFY(other.exec("BEGIN EXCLUSIVE"));
        PasswordSession passwords;
        TMDB mdb(folder + "/", passwords);
        // Set before DataModuleCreate(), which opens the files and so needs the short timeout
        // already in place.
        mdb.setTestHooks(&testHooks());
        TMDB::OpenFailure failure;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!mdb.DataModuleCreate(&failure));
        const qint64 waited = clock.elapsed();
        QCOMPARE(failure.message(), QStringLiteral("Can not open database file: NORVANE_MAIN.mdb\n"
                                                   "NORVANE_MAIN.mdb is in use by another "
                                                   "program; try again"));
        // The limit is 3000 ms: one wait of 1500 ms and the work around it fits below, while two
        // full waits one after the other would reach it.
        QVERIFY2(waited < 2 * testHooks().busyTimeoutMs, qPrintable(QString::number(waited)));
        QVERIFY(other.rollback());
    }
};

// Makes a QCoreApplication without a GUI, so the tests need no display; applicationDirPath() and
// QProcess rely on it. The .moc file is included because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestDataSafety)
#include "tst_data_safety.moc"
