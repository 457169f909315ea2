#include "cli/grid_output.h"

bool parseGridFormat(const QString& word, GridFormat* format) {
    if (word == QLatin1String("table"))
        *format = GridFormat::Table;
    else if (word == QLatin1String("csv"))
        *format = GridFormat::Csv;
    else if (word == QLatin1String("json"))
        *format = GridFormat::Json;
    else
        return false;
    return true;
}
