#include "app/graphical_session.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kNoSessionText[] =
    "norvane needs a graphical session: no display was found to show its window on "
    "(run it on the desktop, or set DISPLAY or WAYLAND_DISPLAY).\n";

// Stands in for Qt's handler while the application is made. The only fatal
// message then is that no platform plugin could start, which means no display.
void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(kNoSessionText, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Each platform's own complaint ("could not connect to display") is
    // said by the line above when no other platform could start.
    if (QByteArray(context.category).startsWith("qt.qpa."))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char* argv[]) {
    qInstallMessageHandler(whileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(nullptr);
    return app;
}
