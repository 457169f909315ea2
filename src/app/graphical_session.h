#pragma once

#include <memory>

class QApplication;

// The application of the program. Without a graphical session to show its
// windows in, the process ends here with exit status 1 and one line on
// standard error, instead of Qt's abort and its page on platform plugins.
std::unique_ptr<QApplication> makeApplication(int& argc, char* argv[]);
