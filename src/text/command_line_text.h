#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

// The texts both programs answer on their command line with.
namespace CommandLineText {
// One line per option ("  --dir <folder>   The folder ..."), "-h, --help" last.
QString optionsHelp(const QList<QCommandLineOption>& options);
// "norvane 1.0.0": the program's name and the version of this build.
QString version(const QString& program);
} // namespace CommandLineText
