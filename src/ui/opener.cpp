#include "ui/opener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {
Opener* g_replacement = nullptr;
} // namespace

namespace {
// The desktop's default handler for a MIME type, or empty when it names
// none. Without xdg-mime there is nobody to ask: the answer is "unknown".
QString defaultHandler(const QString& mimeType, bool* known) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    *known = !xdgMime.isEmpty();
    if (!*known)
        return QString();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(5000))
        return QString();
    return QString::fromUtf8(query.readAllStandardOutput().trimmed());
}

// xdg-open falls back on these when the desktop names no handler for web
// addresses; with none of them it reports success and opens nothing.
bool fallbackBrowserInstalled() {
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    for (const char* name : {"x-www-browser", "www-browser", "firefox", "firefox-esr", "chromium",
                             "google-chrome", "epiphany", "konqueror"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            return true;
    return false;
}
} // namespace

bool Opener::openUrl(const QUrl& url) {
    if (url.scheme().startsWith(QLatin1String("http"))) {
        bool known = false;
        const QString handler =
            defaultHandler(QStringLiteral("x-scheme-handler/") + url.scheme(), &known);
        if (known && handler.isEmpty() && !fallbackBrowserInstalled())
            return false;
    }
    return QDesktopServices::openUrl(url);
}

// Started detached: the program lives on when ours ends, and ours stays usable meanwhile.
bool Opener::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool Opener::openFile(const QString& path) {
    // xdg-open reports success even when nothing handles the type, so ask first.
    bool known = false;
    if (defaultHandler(QMimeDatabase().mimeTypeForFile(path).name(), &known).isEmpty() && known)
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Opener& Opener::current() {
    static Opener desktop;
    return g_replacement ? *g_replacement : desktop;
}

void Opener::replace(Opener* opener) {
    g_replacement = opener;
}
