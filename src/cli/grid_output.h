#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a command prints a grid of texts (the first row its header).
enum class GridFormat { Table, Csv, Json };

// "table", "csv" or "json"; false for another word.
bool parseGridFormat(const QString& word, GridFormat* format);

// Aligned plain text for a terminal: columns as wide as their widest cell,
// two blanks apart; cells holding a number are right-aligned.
QString tableText(const QList<QStringList>& grid);
