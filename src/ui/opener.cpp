#include "ui/opener.h"

#include "data/db_password.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {
// The password's variable is for this process alone: no program it starts
// (a browser, a spreadsheet program, a calculator, a helper asked a
// question) inherits it.
QProcessEnvironment childEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(DbPassword::kEnvironmentVariable);
    return environment;
}

// Started detached: the program lives on when ours ends, and ours stays usable meanwhile.
bool startDetached(const QString& program, const QStringList& arguments) {
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(childEnvironment());
    return process.startDetached();
}

// The desktop's default handler for a MIME type, or empty when it names
// none. Without xdg-mime there is nobody to ask: the answer is "unknown".
QString defaultHandler(const QString& mimeType, bool* known) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    *known = !xdgMime.isEmpty();
    if (!*known)
        return QString();
    QProcess query;
    query.setProcessEnvironment(childEnvironment());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(5000))
        return QString();
    return QString::fromUtf8(query.readAllStandardOutput().trimmed());
}

// xdg-open falls back on these when the desktop names no handler for web
// addresses; with none of them it reports success and opens nothing.
QString fallbackBrowser() {
    const QString named = qEnvironmentVariable("BROWSER");
    if (!named.isEmpty())
        return QStandardPaths::findExecutable(named);
    for (const char* name : {"x-www-browser", "www-browser", "firefox", "firefox-esr", "chromium",
                             "google-chrome", "epiphany", "konqueror"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// The desktop's opener for a web address or a file, as the desktop services
// would pick it, started with the environment above.
QString xdgOpen() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}
} // namespace

bool Opener::openUrl(const QUrl& url) {
    const QString address = QString::fromUtf8(url.toEncoded());
    const bool web = url.scheme().startsWith(QLatin1String("http"));
    if (web) {
        bool known = false;
        const QString handler =
            defaultHandler(QStringLiteral("x-scheme-handler/") + url.scheme(), &known);
        if (known && handler.isEmpty() && fallbackBrowser().isEmpty())
            return false;
    }
    if (web && xdgOpen().isEmpty())
        return startDetached(fallbackBrowser(), {address});
    return startDetached(xdgOpen(), {address});
}

bool Opener::startProgram(const QString& program, const QStringList& arguments) {
    return startDetached(program, arguments);
}

bool Opener::openFile(const QString& path) {
    // xdg-open reports success even when nothing handles the type, so ask first.
    bool known = false;
    if (defaultHandler(QMimeDatabase().mimeTypeForFile(path).name(), &known).isEmpty() && known)
        return false;
    return startDetached(xdgOpen(), {path});
}
