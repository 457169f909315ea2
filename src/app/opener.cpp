#include "app/opener.h"

#include <QDesktopServices>
#include <QProcess>

namespace {
Opener* g_replacement = nullptr;
} // namespace

bool Opener::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

// Started detached: the program lives on when ours ends, and ours stays usable meanwhile.
bool Opener::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

Opener& Opener::current() {
    static Opener desktop;
    return g_replacement ? *g_replacement : desktop;
}

void Opener::replace(Opener* opener) { g_replacement = opener; }
