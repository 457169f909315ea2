#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// An ingredient line of the older recipe program split the way the import
// hands it to the recipe editor: amount, measure, name.
struct LegacyLine {
    QString amount;
    QString measure;
    QString name;
};

namespace LegacyLines {
constexpr int kAmountLength = 12;

// The memo's lines: split at its line breaks, each trimmed of blanks, one
// item per stored line however long.
QStringList linesOf(const QString& memo);

// Runs of spaces become one, the line is trimmed; the amount takes leading
// blanks, points, slashes and digits (not from a one-character line, at most
// 12 characters); the first word is the measure when isMeasure holds for it
// exactly; the rest is the name.
LegacyLine Split(const QString& line, const std::function<bool(const QString&)>& isMeasure);
} // namespace Legacy_Lines
