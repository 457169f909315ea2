#pragma once

#include "data/sql_engine.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class PasswordSession;
class QCommandLineParser;
class QTextStream;

// Where a command writes (what it did to standard output, what failed to
// standard error) and the run's passwords it opens the files and the
// server with.
struct CommandOutput {
    QTextStream& out;
    QTextStream& err;
    PasswordSession& passwords;
};

// One command of norvane-db: its name, its help, its options and its work.
class Command {
public:
    virtual ~Command() = default;

    virtual QString name() const = 0;
    // One line for the list of commands.
    virtual QString summary() const = 0;
    // What `norvane-db NAME --help` says above the options.
    virtual QString description() const { return summary(); }
    virtual QList<QCommandLineOption> options() const { return {}; }
    // The words that follow the command, as the help names them ("recipe|meal|group", "NAME").
    virtual QStringList arguments() const { return {}; }
    // Whether more words than those may follow ("NAME... FILE", or an
    // optional "import FILE"): the command then sorts them out itself.
    virtual bool acceptsMoreWords() const { return false; }
    // Whether the command works on the database files of a --dir folder:
    // the folder is then required, and a password change cut short there is
    // finished or undone before the command runs.
    virtual bool usesDataFolder() const { return true; }
    // Whether a missing --dir means the folder the program itself uses (its
    // executable's folder when that holds the files, else the user's data
    // folder); otherwise --dir must be given.
    virtual bool defaultsToProgramFolder() const { return false; }
    // Whether the command works on a shared kitchen's server too (--server
    // CONNINFO in place of --dir); the user's settings then come from the
    // program's own folder, as in the program.
    virtual bool worksOnServer() const { return false; }
    // Whether the command takes both, from the files of --dir to --server.
    virtual bool needsFolderAndServer() const { return false; }
    // Whether the command, given these words, draws pictures (text on a PDF
    // or an image), which needs the fonts of a GUI application, though no
    // window opens.
    virtual bool drawsPictures(const QStringList& /*arguments*/) const { return false; }

    // The exit code: 0 done, 1 failed, 2 wrong use.
    virtual int run(const QCommandLineParser& arguments, CommandOutput& output) = 0;
};

// The --dir option of every command that works on the files.
QCommandLineOption dataFolderOption();
// --server CONNINFO of the commands that work on a shared kitchen too.
QCommandLineOption serverOption();
inline const QString kServer = QStringLiteral("server");
// The server's password from the run's keyring, for a server that wants
// one libpq found nowhere.
ServerPassword serverPasswordOf(CommandOutput& output);
// A file name of "-": standard output, for a script's pipe.
inline const QString kStandardStream = QStringLiteral("-");
// A file's bytes to standard output as the file would hold them, not
// re-encoded by the text stream.
void writeToStandardOutput(CommandOutput& output, const QByteArray& bytes);
// --weigh-through-food, of the commands that compute figures: lines without
// a stored conversion are weighed through their item's USDA food.
QCommandLineOption weighThroughFoodOption();
inline const QString kWeighThroughFood = QStringLiteral("weigh-through-food");
