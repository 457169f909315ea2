#pragma once

#include <QStringList>
#include <QUrl>

// Everything that leaves the process (a web address, a spreadsheet file, a
// separate program) goes through the run's opener (RunContext::opener), so
// tests can replace it and check what would have been opened. What the desktop's opener starts
// gets this process's environment without the database password's variable.
class Opener {
public:
    virtual ~Opener() = default;
    // Opens a web address in the desktop's browser; false when there is
    // none to open it or it could not be started.
    virtual bool openUrl(const QUrl& url);
    virtual bool startProgram(const QString& program, const QStringList& arguments);
    // Opens a file with the desktop's handler for its type; false when the
    // desktop has no handler for it or none could be started.
    virtual bool openFile(const QString& path);
};
