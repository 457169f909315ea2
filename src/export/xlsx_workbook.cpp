/*
 * Writes one sheet of text cells to an .xlsx file through libxlsxwriter, and makes file names for
 * such exports. The library's functions are reached through a table of pointers that is fetched
 * first; without it nothing is created. Writing then goes in a fixed order: workbook, sheet name
 * check, worksheet, title, cells, column widths, close. One success flag runs through these steps,
 * so the first failure skips the rest, yet the workbook is still closed.
 */
#include "export/xlsx_workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <xlsxwriter.h>

#include "data/lazy_library.h"

namespace {

constexpr double kPixelsPerWidthUnit = 5.0;

// Cells that read as plain numbers are stored as numbers, as a spreadsheet
// would take them when typed or pasted.
bool plainNumber(const QString& text, double& value) {
    static const QRegularExpression kNumber(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!kNumber.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

// libxlsxwriter, loaded at the first spreadsheet export.
struct XlsxWriter {
    // Each pointer takes its type from the library's header, so calls through the table are
    // checked by the compiler like direct ones.
    decltype(&workbook_new) newWorkbook;
    decltype(&workbook_validate_sheet_name) validateSheetName;
    decltype(&workbook_add_worksheet) addWorksheet;
    decltype(&workbook_add_format) addFormat;
    decltype(&format_set_bold) setBold;
    decltype(&format_set_num_format) setNumFormat;
    decltype(&worksheet_write_string) writeString;
    decltype(&worksheet_write_number) writeNumber;
    decltype(&worksheet_set_column) setColumn;
    decltype(&workbook_close) close;
    decltype(&lxw_strerror) errorText;
};

const XlsxWriter* xlsxwriter(QString* error) {
    return libraryApi<XlsxWriter>(
        QStringLiteral("libxlsxwriter.so.4"),
        QT_TRANSLATE_NOOP("LazyLibrary", "Writing a spreadsheet"),
        [](LazyLibrary& library) {
            return XlsxWriter{LAZY_FUNCTION(library, workbook_new),
                              LAZY_FUNCTION(library, workbook_validate_sheet_name),
                              LAZY_FUNCTION(library, workbook_add_worksheet),
                              LAZY_FUNCTION(library, workbook_add_format),
                              LAZY_FUNCTION(library, format_set_bold),
                              LAZY_FUNCTION(library, format_set_num_format),
                              LAZY_FUNCTION(library, worksheet_write_string),
                              LAZY_FUNCTION(library, worksheet_write_number),
                              LAZY_FUNCTION(library, worksheet_set_column),
                              LAZY_FUNCTION(library, workbook_close),
                              LAZY_FUNCTION(library, lxw_strerror)};
        },
        error);
}

// The number format that shows a figure with the decimals its text has
// ("0.00" for "0.20"), made once per number of decimals; none for a whole
// number, which the spreadsheet shows as written anyway.
class DecimalFormats {
public:
    DecimalFormats(const XlsxWriter& x, lxw_workbook* workbook) : m_x(x), m_workbook(workbook) {}
    lxw_format* forText(const QString& text) {
        const int point = text.indexOf(QLatin1Char('.'));
        // For "0.20" the point is at 1 and the size is 4, so 4 - 1 - 1 = 2 decimals. "2." counts
        // as none.
        const int decimals = point < 0 ? 0 : int(text.size() - point - 1);
        if (decimals == 0)
            return nullptr;
        // The hash adds a null entry for a new count, and the reference lets the format made below
        // fill it for later cells. The workbook owns the formats, so they must not be used after
        // it is closed.
        lxw_format*& format = m_formats[decimals];
        if (!format) {
            format = m_x.addFormat(m_workbook);
            const QByteArray pattern = "0." + QByteArray(decimals, '0');
            m_x.setNumFormat(format, pattern.constData());
        }
        return format;
    }

private:
    const XlsxWriter& m_x;
    lxw_workbook* m_workbook;
    QHash<int, lxw_format*> m_formats;
};

} // namespace

namespace XlsxWorkbook {

bool write(const QString& path, const XlsxSheet& sheet, QString* error) {
    const XlsxWriter* x = xlsxwriter(error);
    if (!x)
        return false;
    const QByteArray title = sheet.title.left(kTitleLength).toUtf8();
    lxw_workbook* workbook = x->newWorkbook(path.toUtf8().constData());
    if (!workbook) {
        if (error)
            *error = QCoreApplication::translate("XlsxWorkbook", "the workbook cannot be created");
        return false;
    }
    bool ok = x->validateSheetName(workbook, title.constData()) == LXW_NO_ERROR;
    lxw_worksheet* worksheet = ok ? x->addWorksheet(workbook, title.constData()) : nullptr;
    // A refused name leaves the worksheet null, so this one test covers both the name check and
    // the adding of the sheet.
    ok = worksheet != nullptr;
    if (ok) {
        lxw_format* bold = x->addFormat(workbook);
        x->setBold(bold);
        ok = x->writeString(worksheet, 0, 0, title.constData(), bold) == LXW_NO_ERROR;
        DecimalFormats decimals(*x, workbook);
        // Row 0 holds the title, so data row r lands in sheet row r + 1. Empty cells are skipped
        // without moving their neighbours, and the first failed write ends both loops.
        for (int r = 0; ok && r < sheet.rows.size(); ++r) {
            const QStringList& row = sheet.rows.at(r);
            for (int c = 0; ok && c < row.size(); ++c) {
                const QString cell = row.at(c).trimmed();
                double value = 0;
                if (cell.isEmpty())
                    continue;
                ok =
                    (plainNumber(cell, value)
                         ? x->writeNumber(worksheet, lxw_row_t(r + 1), lxw_col_t(c), value,
                                          decimals.forText(cell))
                         : x->writeString(worksheet, lxw_row_t(r + 1), lxw_col_t(c),
                                          cell.toUtf8().constData(), nullptr)) == LXW_NO_ERROR;
            }
        }
        // Widths arrive in pixels and are set in the library's character units: 100 pixels become
        // 100 / 5 = 20.
        for (int c = 0; ok && c < sheet.columnPixels.size(); ++c)
            ok = x->setColumn(worksheet, lxw_col_t(c), lxw_col_t(c),
                              sheet.columnPixels.at(c) / kPixelsPerWidthUnit,
                              nullptr) == LXW_NO_ERROR;
    }
    // The null worksheet tells a refused sheet from a failed write or column width.
    if (!ok && error)
        *error = worksheet
                     ? QCoreApplication::translate("XlsxWorkbook", "a cell cannot be written")
                     : QCoreApplication::translate("XlsxWorkbook", "the sheet name is refused");
    // Closing writes the file; a refused sheet still frees the workbook.
    const lxw_error closed = x->close(workbook);
    // A close error is reported only when all went well before, so it never replaces the message
    // of an earlier failure.
    if (ok && closed != LXW_NO_ERROR) {
        ok = false;
        if (error)
            *error = QString::fromUtf8(x->errorText(closed));
    }
    return ok;
}

QString fileNameFor(const QString& title) {
    QString name = title.trimmed();
    // Each path separator, wildcard, quote, control character or the like becomes one underscore:
    // "Soup: a/b" gives "Soup_ a_b.xlsx".
    static const QRegularExpression kRefused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    name.replace(kRefused, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("export");
    return name + QStringLiteral(".xlsx");
}

QString freePathIn(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    const QFileInfo name(fileName);
    QString path = dir.filePath(fileName);
    // Counting starts at 2, as the plain name is the first: with "List.xlsx" taken it tries "List
    // (2).xlsx", then "List (3).xlsx". Only the last suffix is split off, so "a.b.xlsx" becomes
    // "a.b (2).xlsx".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(
            QStringLiteral("%1 (%2).%3").arg(name.completeBaseName()).arg(n).arg(name.suffix()));
    return path;
}

} // namespace XlsxWorkbook
