#pragma once

#include <optional>

class QTextStream;

// Answers what the command line asks of the program before any window or
// file is touched: --help and --version on out (exit 0), an unknown option
// or argument with the usage on err (exit 2). Empty when the program is to
// start. Qt's own options (-platform, -style, ...) are left to Qt.
std::optional<int> answerCommandLine(int argc, char* argv[], QTextStream& out, QTextStream& err);
