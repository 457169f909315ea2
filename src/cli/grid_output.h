#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "text/plain_table.h"

// How a command prints a grid of texts (the first row its header).
enum class GridFormat { Table, Csv, Json };

// "table", "csv" or "json"; false for another word.
bool parseGridFormat(const QString& word, GridFormat* format);

class QCommandLineOption;

// The --format option of the commands that print a grid.
QCommandLineOption gridFormatOption();
// "norvane-db COMMAND: --format is table, csv or json".
QString gridFormatRefused(const QString& command);
