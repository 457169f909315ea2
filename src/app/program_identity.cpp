/*
 * Takes the icon from the desktop's icon theme, falling back on the built-in pictures, one per
 * folder under :/icons, and hands it to Qt with the desktop name.
 */
#include "app/program_identity.h"

#include <QDir>
#include <QGuiApplication>

QIcon programIcon() {
    QIcon builtIn;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs))
        builtIn.addFile(sizes.filePath(size + QLatin1Char('/') + kDesktopId + ".png"));
    return QIcon::fromTheme(kDesktopId, builtIn);
}

void presentAsProgram() {
    QGuiApplication::setDesktopFileName(kDesktopId);
    QGuiApplication::setWindowIcon(programIcon());
}
