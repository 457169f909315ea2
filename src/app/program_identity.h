#pragma once

#include <QIcon>
#include <QString>

// The name the desktop knows the program by: its menu entry, metainfo and
// icon are all called so.
inline const QString kDesktopId = QStringLiteral("com.norvane.nutrientcalculator");

// The program's icon: the installed one of the icon theme, else the same
// pictures built into the program (a build or a copy run where it lies).
QIcon programIcon();

// Gives the application its icon and its menu entry's name, so that the
// title bars, the task bar and the window switcher show the program's own.
void presentAsProgram();
