#pragma once

#include <QString>
#include <memory>

class PasswordSession;
class QCommandLineParser;
class QTextStream;
class TMDB;
struct CommandOutput;

// The folder's files opened as the program opens them (settings, nutrient
// catalogue and list set up once); none after the start-up's own messages
// on err ("Can not find database file: NORVANE_MAIN.mdb in FOLDER", "Can not
// open database file: ...", or "Can not find the folder FOLDER" when it is not there).
// FileCheck::WhenRead leaves the whole check of the user's files at open to
// the reads, for a command whose every read reports a page it cannot read;
// FileCheck::InParallel leaves it to a ParallelFileCheck the command runs.
// A file about to be brought up to date is checked at the open in any case.
enum class FileCheck { Whole, WhenRead, InParallel };
// The data module opens with the run's passwords, which outlive it.
std::unique_ptr<TMDB> openDataFolder(const QString& dir, PasswordSession& passwords,
                                     QTextStream& err, FileCheck check = FileCheck::Whole);
// The kitchen a command names: the files of --dir, or with --server the
// main and USDA data on that server and the user's settings in the
// program's own folder (the messages then those of a server's start:
// "Can not open the kitchen's database on the server\nREASON").
std::unique_ptr<TMDB> openKitchen(const QCommandLineParser& arguments, CommandOutput& output,
                                  FileCheck check = FileCheck::Whole);
