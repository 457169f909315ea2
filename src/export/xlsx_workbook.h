#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A one-sheet workbook as the spreadsheet export makes it: the sheet named
// after the title, the title in bold in A1, the cells from row 2, trimmed,
// each column as wide as its pixels divided by 5, and each figure a number
// shown with the decimals of its text (0.20 stays 0.20).
struct XlsxSheet {
    QString title;           // cut to 30 characters for the name and A1
    QList<QStringList> rows; // a list export has one cell per row
    QList<int> columnPixels; // per column
};

namespace XlsxWorkbook {
constexpr int kTitleLength = 30;
// False when the sheet name is refused or the file cannot be written.
bool write(const QString& path, const XlsxSheet& sheet, QString* error = nullptr);
// A file name from the title with the characters file systems refuse replaced.
QString fileNameFor(const QString& title);
// The path of fileName in folder, or of "name (2).xlsx" and so on when a
// file of that name is already there: an export never replaces a file.
QString freePathIn(const QString& folder, const QString& fileName);
} // namespace XlsxWorkbook
