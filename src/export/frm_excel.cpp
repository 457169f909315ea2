/*
 * Exports a list or a grid either to a CSV file the user names or to a workbook opened in the
 * desktop's spreadsheet program. Export_List() and Export_Grid() first read the widget's texts,
 * then branch on the target. The CSV branch builds the text, asks for a path through Choose_File()
 * and writes it; the spreadsheet branch fills an Xlsx_Sheet and writes it to a new temporary
 * folder. Choose_File() reads and updates the shared Cust_Settings.Export_Path, so one export's
 * folder is where the next one starts.
 */
#include "export/frm_excel.h"

#include "app/dialogs.h"
#include "app/opener.h"
#include "app/wait_cursor.h"
#include "data/cust_settings.h"
#include "export/csv_text.h"
#include "export/xlsx_workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

QPointer<Tfrm_excel> frm_excel;

namespace {

const QString kCannotLink = QStringLiteral(
    "Unable to link with MS Excel, it seems as it is not installed on this computer.");

QList<QStringList> gridCells(const QTableWidget* grid) {
    QList<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            // A cell that was never given an item returns null; an empty string in its place keeps
            // the later cells in their columns.
            const QTableWidgetItem* item = grid->item(r, c);
            row << (item ? item->text() : QString());
        }
        rows << row;
    }
    return rows;
}

QStringList listItems(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void writeCsv(const QString& title, const QString& text) {
    // Stands in as the dialogs' parent when frm_excel is null, and lives until this function
    // returns.
    Tfrm_excel owner;
    Tfrm_excel& excel = frm_excel ? *frm_excel : owner;
    const QString path = excel.Choose_File(title);
    if (path.isEmpty())
        return;
    if (!Write_File_Whole(path, Csv_Text::encoded(text)))
        Dialogs::error(&excel, QStringLiteral("Export Failed"));
}

// The workbook goes to a folder of its own under the temporary folder and
// is opened with the desktop's spreadsheet program, left to the user unsaved.
void openInSpreadsheet(const Xlsx_Sheet& sheet) {
    WaitCursor wait;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QTemporaryDir folder(QDir(base).filePath(QStringLiteral("norvane-export-XXXXXX")));
    folder.setAutoRemove(false); // the spreadsheet program reads it after we return
    if (!folder.isValid()) {
        Dialogs::error(frm_excel, QStringLiteral("Export failed"));
        return;
    }
    const QString path = folder.filePath(Xlsx_Workbook::fileNameFor(sheet.title));
    if (!Xlsx_Workbook::write(path, sheet)) {
        // Auto-removal is off, so a failed write has to clear its folder by hand.
        QDir(folder.path()).removeRecursively();
        Dialogs::error(frm_excel, QStringLiteral("Export failed"));
        return;
    }
    if (!Opener::current().openFile(path))
        Dialogs::error(frm_excel, kCannotLink);
}

} // namespace

Tfrm_excel::Tfrm_excel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_excel"));
    hide();
}

QString Tfrm_excel::Choose_File(const QString& title) {
    QString proposed = title;
    for (;;) {
        const QString name = Proposed_Csv_Name(proposed);
        // filePath() returns an absolute name unchanged, so after a declined replacement the path
        // chosen before wins over Export_Path.
        const QString start = QDir(Cust_Settings.Export_Path).filePath(name);
        const QString chosen = Dialogs::saveFileName(
            this, QStringLiteral("Save As"), Cust_Settings.Export_Path.isEmpty() ? name : start,
            QStringLiteral("CSV file (*.csv)"));
        // A cancelled dialog still holds the proposed name.
        Cust_Settings.Export_Path =
            Folder_Part(chosen.isEmpty() ? name : chosen).left(CustLimits::Path);
        if (chosen.isEmpty())
            return QString();
        // A new name needs no question; an existing file is returned only after the user agrees to
        // replace it.
        if (!QFileInfo::exists(chosen))
            return chosen;
        if (Dialogs::confirm(
                this, chosen + QStringLiteral(
                                   " already exist.\r\n\r\nDo you want to replace this file?")))
            return chosen;
        // Declining reopens the dialog with the name just chosen, so the user can alter it instead
        // of starting from the title again.
        proposed = chosen;
    }
}

void Export_List(const QString& title, const QListWidget* list, Export_Target target) {
    if (target == Export_Target::Csv_File) {
        writeCsv(title, Csv_Text::fromList(listItems(list)));
        return;
    }
    // A list has a single column, as wide as the list box itself; the loop below gives each item
    // its own row.
    Xlsx_Sheet sheet{title, {}, {list->width()}};
    for (const QString& item : listItems(list))
        sheet.rows << QStringList{item};
    openInSpreadsheet(sheet);
}

void Export_Grid(const QString& title, const QTableWidget* grid, Export_Target target) {
    if (target == Export_Target::Csv_File) {
        writeCsv(title, Csv_Text::fromGrid(gridCells(grid)));
        return;
    }
    Xlsx_Sheet sheet{title, gridCells(grid), {}};
    // A hidden column keeps its place with width 0, because gridCells() exports its cells too and
    // the widths are matched to them by index.
    for (int c = 0; c < grid->columnCount(); ++c)
        sheet.columnPixels << (grid->isColumnHidden(c) ? 0 : grid->columnWidth(c));
    openInSpreadsheet(sheet);
}
