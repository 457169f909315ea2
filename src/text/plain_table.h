#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Aligned plain text for a terminal or the clipboard: columns as wide as
// their widest cell, two blanks apart; cells holding a number are
// right-aligned.
QString tableText(const QList<QStringList>& grid);
