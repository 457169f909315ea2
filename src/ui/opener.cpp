#include "ui/opener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {
Opener* g_replacement = nullptr;
} // namespace

bool Opener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

// Started detached: the program lives on when ours ends, and ours stays usable meanwhile.
bool Opener::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool Opener::openFile(const QString& path) {
    // xdg-open reports success even when nothing handles the type, so ask first.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                              QMimeDatabase().mimeTypeForFile(path).name()});
        if (!query.waitForFinished(5000) || query.readAllStandardOutput().trimmed().isEmpty())
            return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Opener& Opener::current() {
    static Opener desktop;
    return g_replacement ? *g_replacement : desktop;
}

void Opener::replace(Opener* opener) {
    g_replacement = opener;
}
