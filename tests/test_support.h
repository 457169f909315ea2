#pragma once

#include "data/password_session.h"
#include "data/test_hooks.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class PostgresServer;
class TMDB;

// The data module of the test's open folder (none when closed): what the
// program hands to its screens, the tests reach here.
extern TMDB* MDB;

// The hooks every test's data module and driven operation gets: what a test
// changes there (a failing write, a shorter busy wait) it sets here.
TestHooks& testHooks();

// The password of the test's files: the environment's, as the harness
// sets it (a session of its own, so no keyring is ever asked).
QString testDatabasePassword();

// A temporary program folder with fresh database files, opened by a data
// module that becomes MDB for the test. The password comes from the
// environment; nothing touches the user's own settings or files.
class TestDatabases {
public:
    TestDatabases(); // creates MAIN, CUST and an empty USDA file
    // A kitchen on the server instead: a database of its own there with the
    // main and (empty) USDA tables, and the CUST file in the folder.
    explicit TestDatabases(PostgresServer& server);
    ~TestDatabases();

    QString dir() const; // ends with "/"
    QString serverConnInfo() const { return m_server; } // empty for files
    // A new cook's login on the server kitchen (read-only: one that may
    // only read), as a connection string; the role's name starts with baseName.
    QString addCook(const QString& name, bool readOnly);
    // How norvane-db names this kitchen: --dir FOLDER, or --server CONNINFO
    // without the password, which then comes from PGPASSWORD in
    // toolEnvironment() along with a home whose data folder is dir().
    QStringList toolArguments() const;
    QProcessEnvironment toolEnvironment() const;
    QString path(const QString& fileName) const;
    bool open(); // opens MDB on the folder
    void closeMdb();
    TMDB& mdb() { return *m_mdb; }
    PasswordSession& passwords() { return m_passwords; }
    // A second station's data module on the same kitchen (its folder, and
    // its server when it has one), opened; null when it could not open.
    std::unique_ptr<TMDB> openStation();

private:
    QTemporaryDir m_dir;
    PasswordSession m_passwords;
    QString m_folder; // the program's folder in m_dir
    std::unique_ptr<TMDB> m_mdb;
    QString m_server; // the kitchen's connection string, when on a server
};

// Test mode for settings (nothing touches the user's own); call from initTestCase.
void enterTestMode();

// The engine of the kitchens openFreshDatabases makes: the files, or with
// NORVANE_TEST_ENGINE=server in the environment a throwaway server of this
// test binary's own (testServer()), so one test source runs on both.
bool testsOnServer();
// That server: started at the first call, stopped by its process id as the
// test binary ends (and taken along if the binary dies).
PostgresServer& testServer();

// A fresh kitchen on the test's engine, opened as MDB.
std::unique_ptr<TestDatabases> openFreshDatabases();

// What a program of the build said and how it ended (-1 when it crashed
// or was killed after a minute).
struct ProgramResult {
    int code = -1;
    QString out;
    QString err;
};
class QProcess;
ProgramResult finishedProgram(QProcess& process);

// A file's bytes in short, to prove a failure left it as it was.
QByteArray fileDigest(const QString& path);

// Replaces the first from in the file by to (a fault for a test to put in a
// good file); false when the file cannot be read or lacks from.
bool replaceInFile(const QString& path, const QByteArray& from, const QByteArray& to);

// The stock sqlcipher shell on a file, as the README tells a user to run it:
// the password as its key, SQLCipher 3 settings, then the SQL; what it
// printed, errors included.
QString runSqlcipherShell(const QString& file, const QString& password, const QString& sql);
