#include "export/xlsx_workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <xlsxwriter.h>

namespace {

constexpr double kPixelsPerWidthUnit = 5.0;

// Cells that read as plain numbers are stored as numbers, as a spreadsheet
// would take them when typed or pasted.
bool plainNumber(const QString& text, double& value) {
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

} // namespace

namespace Xlsx_Workbook {

bool write(const QString& path, const Xlsx_Sheet& sheet, QString* error) {
    const QByteArray title = sheet.title.left(Title_Length).toUtf8();
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    if (!workbook) {
        if (error)
            *error = QStringLiteral("the workbook cannot be created");
        return false;
    }
    bool ok = workbook_validate_sheet_name(workbook, title.constData()) == LXW_NO_ERROR;
    lxw_worksheet* worksheet = ok ? workbook_add_worksheet(workbook, title.constData()) : nullptr;
    ok = worksheet != nullptr;
    if (ok) {
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        ok = worksheet_write_string(worksheet, 0, 0, title.constData(), bold) == LXW_NO_ERROR;
        for (int r = 0; ok && r < sheet.rows.size(); ++r) {
            const QStringList& row = sheet.rows.at(r);
            for (int c = 0; ok && c < row.size(); ++c) {
                const QString cell = row.at(c).trimmed();
                double value = 0;
                if (cell.isEmpty())
                    continue;
                ok = (plainNumber(cell, value)
                          ? worksheet_write_number(worksheet, lxw_row_t(r + 1), lxw_col_t(c), value,
                                                   nullptr)
                          : worksheet_write_string(worksheet, lxw_row_t(r + 1), lxw_col_t(c),
                                                   cell.toUtf8().constData(), nullptr)) ==
                     LXW_NO_ERROR;
            }
        }
        for (int c = 0; ok && c < sheet.columnPixels.size(); ++c)
            ok = worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c),
                                      sheet.columnPixels.at(c) / kPixelsPerWidthUnit,
                                      nullptr) == LXW_NO_ERROR;
    }
    if (!ok && error)
        *error = worksheet ? QStringLiteral("a cell cannot be written")
                           : QStringLiteral("the sheet name is refused");
    // Closing writes the file; a refused sheet still frees the workbook.
    const lxw_error closed = workbook_close(workbook);
    if (ok && closed != LXW_NO_ERROR) {
        ok = false;
        if (error)
            *error = QString::fromUtf8(lxw_strerror(closed));
    }
    return ok;
}

QString fileNameFor(const QString& title) {
    QString name = title.trimmed();
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    name.replace(refused, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("export");
    return name + QStringLiteral(".xlsx");
}

QString freePathIn(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    const QFileInfo name(fileName);
    QString path = dir.filePath(fileName);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(
            QStringLiteral("%1 (%2).%3").arg(name.completeBaseName()).arg(n).arg(name.suffix()));
    return path;
}

} // namespace Xlsx_Workbook
