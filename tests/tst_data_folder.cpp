// Where the data lives and how its password is kept: the folder choice, the
// password from the keyring (a fake one, and an absent real one), and the
// password change of all three files, all or nothing, even when killed.
#include "data/db_files.h"
#include "data/password_session.h"
#include "data/program_folder.h"
#include "data/sql_database.h"
#include "data/system_keyring.h"
#include "setup/data_folder_maker.h"
#include "setup/password_change.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

namespace {

// A store whose answer the test sets: with a secret it succeeds, and without one it fails with the
// failure text, so one class plays both an open and a locked keyring.
class FakeKeyring : public DbPassword::SecretStore {
public:
    std::optional<QString> secret;
    QString failure = QStringLiteral("the keyring is locked");
    // Counts failed reads too, which lets a test show that a failure is remembered and not asked
    // for again.
    int reads = 0;
    std::optional<QString> read(QString* error) override {
        ++reads;
        // The error is written only when there is no secret and the caller passed a pointer; after
        // a success the caller's string is left untouched.
        if (!secret && error)
            *error = failure;
        return secret;
    }
};

// Runs with the environment variable out of the way and the setting given.
class PasswordSetting {
public:
    // The variable is saved before it is cleared. It has to be cleared because the environment
    // wins over the setting, so the value given here would otherwise have no effect.
    explicit PasswordSetting(const QString& value) : m_saved(qgetenv("NORVANE_DB_PASSWORD")) {
        qunsetenv("NORVANE_DB_PASSWORD");
        settings().setValue(DbPassword::kSettingKey, value);
    }
    // Runs even when a failed check leaves the block early, so the setting does not leak into the
    // next block. The key is removed, not put back to an earlier value. Writing the variable back
    // also overwrites whatever the block itself put there.
    ~PasswordSetting() {
        settings().remove(DbPassword::kSettingKey);
        qputenv("NORVANE_DB_PASSWORD", m_saved);
    }

private:
    // One object, made at first use, serves both the constructor and the destructor, so the key is
    // removed from the same store it was written to.
    static QSettings& settings() {
        static QSettings s(QStringLiteral("Norvane"),
                           QStringLiteral("Norvane Nutrient Calculator"));
        return s;
    }
    QByteArray m_saved;
};

// The measurements a new main file holds, in the list's order.
const QStringList kSeedMeasures = {"can",     "clove",   "cup",      "dash",  "each",      "fl oz",
                                   "gallon",  "gram",    "kilogram", "liter", "milligram", "ml",
                                   "ounce",   "package", "pinch",    "pint",  "pound",     "quart",
                                   "serving", "slice",   "stick",    "tbsp",  "tsp"};

// True only when the file opens and its schema can be read. The query makes the answer depend on
// real content and not on the open call alone; a database without tables counts 0 and so gives
// false.
bool opensWith(const QString& dir, DbKind kind, const QString& password) {
    SqlDatabase db;
    return db.open(QDir(dir).filePath(DbFiles::fileName(kind)), password,
                   SqlDatabase::OpenMode::ExistingFile) &&
           db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() > 0;
}

// The tool is looked for beside the test's own executable, so both must be built into the same
// folder.
QString tool() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/norvane-db");
}

} // namespace

// QTest runs the private slots in the order they are declared, with init() before each test. All
// tests share the one temporary folder, but none may rely on what an earlier one left there.
// makeFiles() stays outside the slots so that it isn't run as a test.
class TestDataFolder : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QByteArray oldPassword;

    // The three files made by the tool's own code, under the test password.
    void makeFiles(const QString& folder) {
        const DataFolderMaker::Result made = DataFolderMaker::makeMissing(
            folder, qEnvironmentVariable("NORVANE_USDA_SR21_DIR"), QString(), testDatabasePassword());
        // All the errors are joined, so a failed setup shows every reason. A failure here returns
        // from this helper only, but QTest then leaves out the test that init() was preparing.
        QVERIFY2(made.ok, qPrintable(made.errors.join('\n')));
    }

private slots:
    void initTestCase() {
        enterTestMode();
        oldPassword = qgetenv("NORVANE_DB_PASSWORD");
        // A skip in initTestCase() skips every test of the class. Without the source folder init()
        // could not build the USDA file that each test starts from.
        if (qEnvironmentVariableIsEmpty("NORVANE_USDA_SR21_DIR"))
            QSKIP("NORVANE_USDA_SR21_DIR names no USDA source folder");
    }
    // Empties the folder and builds the three files anew, so each test starts under the test
    // password even when the one before changed it or stopped halfway.
    void init() {
        QVERIFY(dir.isValid());
        // The list is complete before the first removal, so deleting inside the loop doesn't
        // disturb it. Folders need their own branch because QFile::remove() does not delete them,
        // and one test leaves a folder where a file's copy would go.
        for (const QString& name :
             QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(QFileInfo(dir.filePath(name)).isDir()
                        ? QDir(dir.filePath(name)).removeRecursively()
                        : QFile::remove(dir.filePath(name)));
        makeFiles(dir.path());
    }

    void the_data_folder_is_the_executables_only_when_it_holds_the_files() {
        QTemporaryDir executable;
        QTemporaryDir user;
        const QString userDir = user.path() + "/Norvane/data/";
        // Neither folder holds a file yet, and the user's does not even exist. The choice still
        // falls on the user's folder, and that state is what counts as a first start.
        QCOMPARE(ProgramFolder::choose(executable.path(), userDir), userDir);
        QVERIFY(ProgramFolder::needsFirstStart(userDir, executable.path()));
        // A portable copy: one file beside the executable is enough to stay there.
        QVERIFY(
            QFile::copy(dir.filePath("NORVANE_MAIN.mdb"), executable.filePath("NORVANE_MAIN.mdb")));
        // The chosen path ends in a slash even though the executable's folder was passed without
        // one.
        QCOMPARE(ProgramFolder::choose(executable.path(), userDir), executable.path() + "/");
        QVERIFY(!ProgramFolder::needsFirstStart(executable.path() + "/", executable.path()));
        // A user folder that holds some files is no first start: the start-up names the rest.
        QVERIFY(QDir().mkpath(userDir));
        // CUST alone is enough here, so the test for a first start does not hinge on the main file
        // being present.
        QVERIFY(QFile::copy(dir.filePath("NORVANE_CUST.mdb"), userDir + "NORVANE_CUST.mdb"));
        QVERIFY(!ProgramFolder::needsFirstStart(userDir, executable.path()));
    }

    void the_password_comes_from_the_keyring_when_the_setting_names_it() {
        // The first, second and fourth blocks share this keyring, and its count runs on through
        // them. It reaches 1 in the first block and must still be 1 in the others, which shows
        // that those sessions never asked it.
        FakeKeyring keyring;
        keyring.secret = QStringLiteral("from the keyring");
        {
            // The marker stands in the setting where a password could stand, and sends the session
            // to the keyring instead. The object is declared before the session, so the setting
            // lasts as long as the session does.
            PasswordSetting setting(DbPassword::kKeyringMarker);
            PasswordSession passwords(&keyring);
            QVERIFY(passwords.fromKeyring());
            QCOMPARE(passwords.password(), QStringLiteral("from the keyring"));
            // Asked a second time on purpose: the count checked next would be 2 if the session did
            // not keep the first answer.
            QCOMPARE(passwords.password(), QStringLiteral("from the keyring"));
            QCOMPARE(keyring.reads, 1); // once a run
            QVERIFY(passwords.notice().isEmpty());
            // A server that wants a password libpq has none for gets the same one.
            QCOMPARE(passwords.serverPassword().value_or(QString()), QStringLiteral("from the keyring"));
            QCOMPARE(keyring.reads, 1);
        }
        {
            // The environment still wins, and the keyring is not asked, not
            // even for a server.
            PasswordSetting setting(DbPassword::kKeyringMarker);
            PasswordSession passwords(&keyring);
            // Set after the session was made, so this also checks that the session does not settle
            // on a source in its constructor.
            qputenv("NORVANE_DB_PASSWORD", "from the environment");
            QVERIFY(!passwords.fromKeyring());
            QCOMPARE(passwords.password(), QStringLiteral("from the environment"));
            // An empty result leaves the server's password to libpq; the one from the environment
            // is for the files only.
            QVERIFY(!passwords.serverPassword());
            QCOMPARE(keyring.reads, 1);
        }
        {
            // A locked keyring: never the shipped default, and a message that says why.
            PasswordSetting setting(DbPassword::kKeyringMarker);
            // Its secret is left empty, so every read fails with the default text, which must then
            // appear in the brackets of the notice.
            FakeKeyring locked;
            PasswordSession passwords(&locked);
            QCOMPARE(passwords.password(), QString());
            QVERIFY(passwords.keyringFailed());
            QCOMPARE(passwords.notice(),
                     QStringLiteral("The database password could not be read from the system "
                                    "keyring (the keyring is locked)."));
            QVERIFY(!passwords.serverPassword());
            // What the user types instead holds for the run.
            passwords.setRunPassword(QStringLiteral("typed"));
            // A typed password replaces the failed read for files and server alike, and it clears
            // the failure flag.
            QCOMPARE(passwords.password(), QStringLiteral("typed"));
            QCOMPARE(passwords.serverPassword().value_or(QString()), QStringLiteral("typed"));
            QVERIFY(!passwords.keyringFailed());
            // Still 1 after several questions: the failed read is remembered as well, so a locked
            // keyring is asked once and not at every call.
            QCOMPARE(locked.reads, 1);
        }
        {
            // A password written in the settings is the files' only: a
            // server's comes from libpq's own places.
            PasswordSetting setting(QStringLiteral("plain text"));
            PasswordSession passwords(&keyring);
            // Any value other than the marker is taken as the password itself.
            QCOMPARE(passwords.password(), QStringLiteral("plain text"));
            QVERIFY(!passwords.serverPassword());
            QCOMPARE(keyring.reads, 1);
        }
    }

    // The wait for a keyring that is not there ends (a hang fails the run's
    // time limit), with no password and a reason to show.
    void an_absent_keyring_ends_the_wait_with_a_reason() {
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        // The guard restores the address however the test ends, including a failed check that
        // returns early. It holds its own copy of the old value.
        const auto restoreBus = qScopeGuard([bus] { qputenv("DBUS_SESSION_BUS_ADDRESS", bus); });
        // Changed before the keyring object is made, so the object cannot have reached the real
        // session bus first. No socket exists at this path, so a connection to it fails.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/norvane-test-bus");
        SystemKeyring keyring;
        QString error;
        QVERIFY(!keyring.read(&error));
        QVERIFY(!error.isEmpty());
    }

    void the_password_changes_in_all_three_files() {
        // The new password holds a space and a single quote. A quote put unescaped into SQL text
        // would end the string early, so this also checks that the password is passed on
        // correctly.
        const PasswordChange::Outcome changed = PasswordChange::change(
            dir.path(), testDatabasePassword(), QStringLiteral("n3w pass'word"));
        QVERIFY2(changed.ok, qPrintable(changed.message));
        for (DbKind kind : DbFiles::allKinds()) {
            QVERIFY(opensWith(dir.path(), kind, QStringLiteral("n3w pass'word")));
            // Opening with the new password is not enough: the old one must stop working, or the
            // file was not really changed.
            QVERIFY(!opensWith(dir.path(), kind, testDatabasePassword()));
            SqlDatabase db;
            QVERIFY(db.open(dir.filePath(DbFiles::fileName(kind)), "n3w pass'word",
                            SqlDatabase::OpenMode::ExistingFile));
            QVERIFY(db.schemaVersion() > 0); // the schema version came along
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no copy, no journal
    }

    void a_failure_on_the_third_file_changes_none() {
        // Digests are compared later, so the test demands files equal byte for byte and not just
        // files that still open.
        QHash<DbKind, QByteArray> before;
        for (DbKind kind : DbFiles::allKinds())
            before[kind] = fileDigest(dir.filePath(DbFiles::fileName(kind)));
        // The third file's copy cannot be made: its name is taken by a folder.
        const QString blocked =
            dir.filePath(DbFiles::fileName(DbKind::Usda) + PasswordChange::kCopySuffix);
        // The folder inside makes the blocking one non-empty, so neither a file removal nor a
        // plain removal of an empty folder can clear the name.
        QVERIFY(QDir().mkpath(blocked + "/inside"));
        const PasswordChange::Outcome changed =
            PasswordChange::change(dir.path(), testDatabasePassword(), QStringLiteral("new"));
        QVERIFY(!changed.ok);
        QCOMPARE(changed.message, QStringLiteral("NORVANE_USDA.mdb: an old copy cannot be removed; "
                                                 "every file keeps its old password."));
        for (DbKind kind : DbFiles::allKinds()) {
            QCOMPARE(fileDigest(dir.filePath(DbFiles::fileName(kind))), before[kind]);
            QVERIFY(opensWith(dir.path(), kind, testDatabasePassword()));
        }
        // The copy of an earlier file must be gone as well. One left behind would be enough for
        // the next recovery to report an interrupted change.
        QVERIFY(!QFile::exists(dir.filePath("NORVANE_MAIN.mdb.rekey")));
        QVERIFY(!QFile::exists(dir.filePath(PasswordChange::kJournalName)));
    }

    // Recovery decides by the files it finds. Copies without a journal mean that the change had
    // not been settled, so they are dropped; a journal means that it had, so the remaining copies
    // are moved into place.
    void an_interrupted_change_is_finished_or_undone() {
        // Cut short before the journal: undone.
        QVERIFY(
            QFile::copy(dir.filePath("NORVANE_MAIN.mdb"), dir.filePath("NORVANE_MAIN.mdb.rekey")));
        PasswordChange::Outcome recovered = PasswordChange::recover(dir.path());
        QCOMPARE(recovered.message, QStringLiteral("An interrupted password change was undone: the "
                                                   "three files still open with the old password."));
        QVERIFY(!QFile::exists(dir.filePath("NORVANE_MAIN.mdb.rekey")));

        // Cut short among the renames: finished. The copies under the new
        // password come from a finished change of a twin folder; MAIN was
        // renamed already, CUST and USDA wait beside their old files.
        QTemporaryDir twin;
        for (DbKind kind : DbFiles::allKinds())
            QVERIFY(QFile::copy(dir.filePath(DbFiles::fileName(kind)),
                                twin.filePath(DbFiles::fileName(kind))));
        // Only a real change can make files under the new password, and doing it in the twin
        // folder leaves the old files here untouched.
        QVERIFY(PasswordChange::change(twin.path(), testDatabasePassword(), "third").ok);
        // Removed first because QFile::copy() does not overwrite a file that exists.
        QVERIFY(QFile::remove(dir.filePath("NORVANE_MAIN.mdb")));
        QVERIFY(QFile::copy(twin.filePath("NORVANE_MAIN.mdb"), dir.filePath("NORVANE_MAIN.mdb")));
        for (DbKind kind : {DbKind::Cust, DbKind::Usda})
            QVERIFY(
                QFile::copy(twin.filePath(DbFiles::fileName(kind)),
                            dir.filePath(DbFiles::fileName(kind) + PasswordChange::kCopySuffix)));
        // The journal is created and closed without a byte written: its presence alone tells
        // recovery to finish the change.
        QFile journal(dir.filePath(PasswordChange::kJournalName));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.close();
        recovered = PasswordChange::recover(dir.path());
        QVERIFY(recovered.ok);
        QCOMPARE(recovered.message, QStringLiteral("An interrupted password change was finished: "
                                                   "the three files now open with the new password."));
        for (DbKind kind : DbFiles::allKinds())
            QVERIFY(opensWith(dir.path(), kind, "third"));
        QVERIFY(!journal.exists());
        // A second recovery finds nothing to do and returns an empty message, so running it at
        // every start is harmless and silent.
        QVERIFY(PasswordChange::recover(dir.path()).message.isEmpty());
    }

    // A change stopped after each of its steps, as a kill there would: every
    // file opens with the old or the new password, and the tool's next run
    // makes them agree and says which.
    void a_change_stopped_at_any_step_leaves_openable_files() {
        const QString oldPass = testDatabasePassword();
        const QString newPass = QStringLiteral("after the stop");
        // The outcome turns between steps 3 and 4: a change stopped after steps 1 to 3 is undone,
        // one stopped after steps 4 to 7 is finished.
        for (int step = 1; step <= 7; ++step) {
            testHooks().passwordChangeStopStep = step;
            // The hooks must be passed in for the stop to happen. The call that changes the
            // password back passes none, so it runs to its end although the stop step is still
            // set.
            QVERIFY(!PasswordChange::change(dir.path(), oldPass, newPass, &testHooks()).ok);
            for (DbKind kind : DbFiles::allKinds())
                QVERIFY2(
                    opensWith(dir.path(), kind, oldPass) || opensWith(dir.path(), kind, newPass),
                    qPrintable(
                        QStringLiteral("%1 after step %2").arg(DbFiles::fileName(kind)).arg(step)));
            QProcess next;
            // A process of its own sees only what is on disk, as after a real kill. All three
            // files exist, so create has none to make and its output is the recovery message
            // alone.
            next.start(tool(), {"create", "--dir", dir.path()});
            QVERIFY(next.waitForFinished());
            const QString said = QString::fromUtf8(next.readAllStandardOutput());
            // For example, step 3 leaves the old password in all three files and step 4 the new
            // one; the message and the opening check must both agree with that.
            const QString now = step >= 4 ? newPass : oldPass;
            QCOMPARE(said, step >= 4 ? QStringLiteral("An interrupted password change was finished: "
                                                      "the three files now open with the new password.\n")
                                     : QStringLiteral("An interrupted password change was undone: "
                                                      "the three files still open with the old password.\n"));
            for (DbKind kind : DbFiles::allKinds())
                QVERIFY2(opensWith(dir.path(), kind, now), qPrintable(said));
            // Needed after steps 4 to 7 only. After steps 1 to 3 the files are already back under
            // the old password, which the next round passes as the current one.
            if (now == newPass) // back to the start for the next round
                QVERIFY(PasswordChange::change(dir.path(), newPass, oldPass).ok);
        }
    }

    // Without --dir, the commands on the user's data take the folder the
    // program would use: here the user's data folder, as the tool's own
    // folder holds no files.
    void the_tool_finds_the_users_data_folder_by_itself() {
        QTemporaryDir home, toolDir;
        // This is the place on Linux for an application's data when XDG_DATA_HOME is not set:
        // .local/share in the home folder, then the organisation and the application name.
        const QString data = home.path() + "/.local/share/Norvane/Norvane Nutrient Calculator";
        QVERIFY(QDir().mkpath(data));
        for (DbKind kind : DbFiles::allKinds())
            QVERIFY(QFile::copy(dir.filePath(DbFiles::fileName(kind)),
                                data + "/" + DbFiles::fileName(kind)));
        // The tool is copied to a folder of its own because the folder it runs from is considered
        // first. The copy keeps the file's permissions and so can still be started.
        const QString copy = toolDir.filePath("norvane-db");
        QVERIFY(QFile::copy(tool(), copy));
        QProcess run;
        // Starting from the full environment keeps everything else the tool inherits; only the
        // lookup of the home folder changes, and only for this child process.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        // If it were set, this variable would take precedence over HOME and lead the tool away
        // from the prepared folder.
        environment.remove("XDG_DATA_HOME");
        run.setProcessEnvironment(environment);
        run.start(copy, {"list", "measures"});
        QVERIFY(run.waitForFinished());
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(run.readAllStandardOutput()), kSeedMeasures.join('\n') + '\n');
    }

    // A backup restored into a new folder and backed up again gives the same
    // file; a document of another version, cut short or naming a table the
    // files lack is refused and leaves no file behind.
    void a_backup_restored_and_backed_up_again_is_the_same_file() {
        {
            // The block ends this connection before the tool opens the same file.
            SqlDatabase main;
            QVERIFY(main.open(dir.filePath("NORVANE_MAIN.mdb"), testDatabasePassword(),
                              SqlDatabase::OpenMode::ExistingFile));
            // The values are ones a careless round trip would alter: accented letters, a price
            // with twelve decimals, and a number kept as text whose leading zero would be lost if
            // it were read as a number.
            QVERIFY(main.exec("INSERT INTO T_Pantry (PANTRY_NAME, PANTRY_COST, WATER, NDB_NO)"
                              " VALUES ('Crème fraîche', 0.123456789012, 71.5, '01053')"));
            // The quotes and the line break must be escaped in JSON and come back unchanged.
            QVERIFY(main.exec("INSERT INTO T_Recipe (RCPE_NAME, RCPE_SERV, RCPE_MEMO)"
                              " VALUES ('Tarte \"fine\"', 6, 'line one\nline two')"));
        }
        // Returns the exit code and the standard error. The process is called tool_ because a
        // local named tool would hide the function that gives the program's path.
        const auto run = [](const QStringList& arguments) {
            QProcess tool_;
            tool_.start(tool(), arguments);
            tool_.waitForFinished();
            return std::make_pair(tool_.exitCode(),
                                  QString::fromUtf8(tool_.readAllStandardError()));
        };
        QTemporaryDir work;
        const QString first = work.filePath("first.json");
        const QString second = work.filePath("second.json");
        const QString restored = work.filePath("restored");
        const QString usda = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
        QCOMPARE(run({"backup", first, "--dir", dir.path()}).first, 0);
        auto [code, said] = run({"restore", first, "--dir", restored, "--usda-source", usda});
        QVERIFY2(code == 0, qPrintable(said));
        QCOMPARE(run({"backup", second, "--dir", restored}).first, 0);
        // Equal digests also mean that the backup holds nothing that differs from run to run, such
        // as a time or a changing order of rows.
        QCOMPARE(fileDigest(second), fileDigest(first));

        // Never into a folder that holds data.
        std::tie(code, said) = run({"restore", first, "--dir", restored, "--usda-source", usda});
        QCOMPARE(code, 1);
        QCOMPARE(said, first + ": " + restored +
                           " holds NORVANE_MAIN.mdb already; restore makes a new data folder only\n");

        QFile original(first);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray good = original.readAll();
        // Halfway, after a value of a row.
        const qsizetype cut = good.lastIndexOf(",\n", good.size() / 2) + 1;
        // Each entry pairs a document damaged in one way with the exact reason expected.
        // QByteArray(good) makes a copy first because replace() changes the array it is called on.
        const QList<std::pair<QByteArray, QString>> bad = {
            {QByteArray(good).replace("\"version\": 1", "\"version\": 2"),
             "a backup of format version 2; this program reads version 1"},
            {good.left(cut), "not a backup: unterminated array at offset " + QString::number(cut)},
            {QByteArray(good).replace("\"T_DESKTOP\"", "\"T_Secrets\""),
             "settings: the table \"T_Secrets\" is not one a backup holds"},
            {QByteArray(good).replace("\"PANTRY_NAME\"", "\"PANTRY_NAME; DROP TABLE T_Pantry\""),
             "main: T_Pantry has no column \"PANTRY_NAME; DROP TABLE T_Pantry\""}};
        for (const auto& [document, reason] : bad) {
            QFile edited(work.filePath("edited.json"));
            QVERIFY(edited.open(QIODevice::WriteOnly));
            edited.write(document);
            edited.close();
            // The same folder serves every round. A file left by one refusal would make the next
            // fail with the message about a folder that already holds data.
            const QString target = work.filePath("refused");
            std::tie(code, said) =
                run({"restore", edited.fileName(), "--dir", target, "--usda-source", usda});
            QCOMPARE(code, 1);
            QCOMPARE(said, edited.fileName() + ": " + reason + "\n");
            // The list is empty for a folder that does not exist too, so this demands that no file
            // is left, not that the folder is gone.
            QCOMPARE(QDir(target).entryList(QDir::Files), QStringList()); // nothing left
        }
    }

    // A file another program holds locked past the wait: the start-up's
    // message on standard error and exit code 1, as the program says it.
    void a_locked_file_stops_the_tool_with_the_start_ups_message() {
        SqlDatabase other;
        QVERIFY(other.open(dir.filePath("NORVANE_MAIN.mdb"), testDatabasePassword(),
                           SqlDatabase::OpenMode::ExistingFile));
        // An exclusive transaction keeps the lock until COMMIT, so the tool cannot get at the file
        // however often it tries again.
        QVERIFY(other.exec("BEGIN EXCLUSIVE"));
        // The backup too says it as every command does; both wait side by side.
        QProcess run;
        QProcess backup;
        run.start(tool(), {"list", "recipes", "--dir", dir.path()});
        backup.start(tool(), {"backup", dir.filePath("held.json"), "--dir", dir.path()});
        QVERIFY(run.waitForFinished(30000)); // the tool waits out the busy timeout
        QVERIFY(backup.waitForFinished(30000));
        // Released only after both processes have ended; any earlier, and a waiting one could get
        // the file and succeed.
        QVERIFY(other.exec("COMMIT"));
        for (QProcess* tool_ : {&run, &backup}) {
            QCOMPARE(tool_->exitCode(), 1);
            QCOMPARE(QString::fromUtf8(tool_->readAllStandardError()),
                     QStringLiteral("Can not open database file: NORVANE_MAIN.mdb\n"
                                    "NORVANE_MAIN.mdb is in use by another program; try again\n"));
        }
    }

    // The command line lists its commands; a wrong use says so and exits with 2.
    void the_tool_explains_itself_and_refuses_wrong_use() {
        const auto run = [](const QStringList& arguments) {
            QProcess tool_;
            tool_.start(tool(), arguments);
            tool_.waitForFinished();
            return std::make_tuple(tool_.exitCode(),
                                   QString::fromUtf8(tool_.readAllStandardOutput()),
                                   QString::fromUtf8(tool_.readAllStandardError()));
        };
        // The help is compared character for character, so adding or rewording a command means
        // changing this text as well.
        const QString usage = QStringLiteral(
            "Usage: norvane-db COMMAND [options]\n"
            "Makes, checks and changes the Norvane database files.\n"
            "\n"
            "Commands:\n"
            "  create            make the missing database files in --dir (never overwrites)\n"
            "  import-usda       rebuild NORVANE_USDA.mdb in --dir from the USDA releases in "
            "--usda-source (SR abbreviated files or FDC CSV downloads)\n"
            "  rekey             change the password of the three files in --dir, all or nothing\n"
            "  store-password    keep the password (read from standard input) in the system "
            "keyring\n"
            "  check             check every page of the three files in --dir and report each\n"
            "  recover           copy every readable row of a damaged NORVANE_MAIN.mdb in --dir "
            "into a fresh one in the folder --to\n"
            "  list              print the names of the pantry, recipes, meals, groups or "
            "measures\n"
            "  report            print the analysis of a recipe, meal or group\n"
            "  label             print the nutrition label of a recipe or meal\n"
            "  shopping-list     print the shopping list of a recipe, meal or group\n"
            "  import-recipes    preview the recipes of a MealMaster file or a recipe web page\n"
            "  export-recipes    write recipes as MealMaster text or schema.org JSON-LD\n"
            "  prices            export the pantry's prices to a CSV file, or import a price list\n"
            "  menu-prices       print every recipe's cost per serving, menu price, food cost and "
            "margin, or import menu prices\n"
            "  backup            write the user's own data (everything but the USDA data) to one "
            "JSON file\n"
            "  restore           make a new data folder --dir from a backup\n"
            "  move-to-server    copy the kitchen in --dir into an empty database on --server\n"
            "  server            add, remove or list the cooks of the kitchen on --server\n"
            "\n"
            "Options:\n"
            "  --version         Show the version of the tool.\n"
            "  -h, --help        Show this help.\n"
            "\n"
            "Run \"norvane-db COMMAND --help\" for a command's options.\n");
        auto [code, out, err] = run({"--help"});
        QCOMPARE(code, 0);
        QCOMPARE(out, usage);
        std::tie(code, out, err) = run({"rekey", "--help"});
        QCOMPARE(code, 0);
        QCOMPARE(out,
                 QStringLiteral("Usage: norvane-db rekey [options]\n"
                                "change the password of the three files in --dir, all or nothing.\n"
                                "The new password is read from standard input. When the settings "
                                "name the system keyring, the new password is stored there too.\n"
                                "\n"
                                "Options:\n"
                                "  --dir <folder>              Folder of the database files.\n"
                                "  -h, --help                  Show this help.\n"));
        // The exit codes tell the cases apart: 0 for success and help, 1 when the command was
        // understood but the data stopped it, 2 for a wrong command line.
        std::tie(code, out, err) = run({"frobnicate", "--dir", dir.path()});
        QCOMPARE(code, 2);
        QCOMPARE(err, QStringLiteral("norvane-db: unknown command \"frobnicate\". Run "
                                     "\"norvane-db --help\" for the list of commands.\n"));
        // Unlike list, which can find the user's folder by itself, check insists on being told
        // which folder to read.
        std::tie(code, out, err) = run({"check"});
        QCOMPARE(code, 2);
        QCOMPARE(err, QStringLiteral("norvane-db check needs --dir FOLDER\n"));
        std::tie(code, out, err) = run({"check", "--dir", dir.path(), "--frob"});
        QCOMPARE(code, 2);
        // An option the parser doesn't know brings the command's own help after the message, both
        // on standard error.
        QCOMPARE(err, QStringLiteral("norvane-db check: Unknown option 'frob'.\n\n"
                                     "Usage: norvane-db check [options]\n"
                                     "check every page of the three files in --dir and report each\n\n"
                                     "Options:\n"
                                     "  --dir <folder>              Folder of the database files.\n"
                                     "  --server <conninfo>         The kitchen's PostgreSQL "
                                     "server, as a libpq connection string or URI, in place of "
                                     "--dir; the password comes from ~/.pgpass, a service file, "
                                     "PGPASSWORD or the keyring the settings name.\n"
                                     "  -h, --help                  Show this help.\n"));
        std::tie(code, out, err) = run({"list", "--dir", dir.path()});
        QCOMPARE(code, 2);
        QCOMPARE(err,
                 QStringLiteral("norvane-db list needs pantry|recipes|meals|groups|measures\n"));
        std::tie(code, out, err) = run({"report", "dish", "Soup", "--dir", dir.path()});
        QCOMPARE(code, 2);
        QCOMPARE(err, QStringLiteral("norvane-db report: dish is none of recipe, meal, group\n"));
        std::tie(code, out, err) =
            run({"list", "measures", "--dir", dir.path(), "--format", "csv"});
        QCOMPARE(code, 0);
        // The separator closes one name's quotes, ends the line with CR LF and opens the next,
        // while the outer pieces add the first and last quote. The result begins "can", then
        // "clove" on the next line, each in quotes.
        QCOMPARE(out, '"' + kSeedMeasures.join(QStringLiteral("\"\r\n\"")) + "\"\r\n");
        QTemporaryDir empty;
        std::tie(code, out, err) = run({"list", "recipes", "--dir", empty.path()});
        QCOMPARE(code, 1);
        const QString in = " in " + QDir::cleanPath(empty.path()) + "\n";
        // Every absent file is named on its own line, so the user sees them all in one run and not
        // one at a time.
        QCOMPARE(err, "Can not find database file: NORVANE_MAIN.mdb" + in +
                          "Can not find database file: NORVANE_CUST.mdb" + in +
                          "Can not find database file: NORVANE_USDA.mdb" + in);
        // When the folder itself is absent, one message about it takes the place of the three
        // about its files.
        std::tie(code, out, err) = run({"list", "recipes", "--dir", empty.path() + "/nonexistent"});
        QCOMPARE(code, 1);
        QCOMPARE(err, "Can not find the folder " + QDir::cleanPath(empty.path()) + "/nonexistent\n");
        // No command at all counts as wrong use: the text is the same as for --help, but it goes
        // to standard error and the exit code is 2.
        std::tie(code, out, err) = run({});
        QCOMPARE(code, 2);
        QCOMPARE(err, usage);
    }
};

// Makes a QCoreApplication without a GUI, which applicationDirPath() relies on. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
