#include "ui/model_export.h"

#include "data/cust_settings.h"
#include "export/xlsx_workbook.h"
#include "text/csv_text.h"
#include "ui/dialogs.h"
#include "ui/frm_excel.h"
#include "ui/menu_actions.h"
#include "ui/opener.h"
#include "ui/run_context.h"
#include "ui/wait_cursor.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// A function, not a constant: the text is looked up in the user's language when shown.
QString cannotLinkText() {
    return QCoreApplication::translate(
        "ModelExport",
        "Unable to link with MS Excel, it seems as it is not installed on this computer.");
}

QString cellText(const QAbstractItemModel* model, int row, int column) {
    // The display role gives the text as the model presents it, which may be formatted differently
    // from the stored value.
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

QList<QStringList> gridCells(const QTableView* grid) {
    QList<QStringList> rows;
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return rows;
    if (grid->property(kExportsHeader).toBool()) {
        QStringList header;
        for (int c = 0; c < model->columnCount(); ++c)
            header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        rows << header;
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << cellText(model, r, c);
        rows << row;
    }
    return rows;
}

QStringList listItems(const QAbstractItemView* list) {
    QStringList items;
    const QAbstractItemModel* model = list->model();
    for (int r = 0; model && r < model->rowCount(); ++r)
        items << cellText(model, r, 0);
    return items;
}

QWidget* windowOf(const QAbstractItemView* view) {
    return view ? view->window() : nullptr;
}

void writeCsv(CustSettings& settings, QWidget* window, const QString& title, const QString& text) {
    Tfrm_excel excel(settings, window);
    const QString path = excel.chooseFile(title);
    if (path.isEmpty())
        return;
    if (!writeFileWhole(path, CsvText::encoded(text)))
        Dialogs::error(window, QCoreApplication::translate("ModelExport", "Export Failed"));
}

// Shared by the creation of export folders and their cleanup: change it in one place only, or old
// folders would no longer be found.
const QString kExportFolderPattern = QStringLiteral("norvane-export-");

QString tempFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

// Folders of earlier exports whose spreadsheet program has long read them.
void removeStaleExportFolders() {
    // Automatic removal is off for these folders, so this is where successful exports get cleaned
    // up. Folders changed within the last day stay, because a spreadsheet program may still be
    // using the workbook.
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    const QFileInfoList folders = QDir(tempFolder())
                                      .entryInfoList({kExportFolderPattern + QLatin1Char('*')},
                                                     QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders)
        if (folder.lastModified() < dayAgo)
            QDir(folder.absoluteFilePath()).removeRecursively();
}

// Where a workbook no program could open may be kept, in order: the export
// folder (only when it names a folder of its own, never one relative to the
// current folder), else the user's documents, else the home folder.
QStringList keepingFolders(const CustSettings& settings) {
    QStringList folders;
    if (!settings.Export_Path.isEmpty() && QDir::isAbsolutePath(settings.Export_Path))
        folders << settings.Export_Path;
    folders << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            << QDir::homePath();
    return folders;
}

// The workbook copied to the first of those folders that takes it; empty
// when none did.
QString keepWorkbook(const CustSettings& settings, const QString& path, const QString& fileName) {
    for (const QString& folder : keepingFolders(settings)) {
        if (folder.isEmpty() || !QDir(folder).exists())
            continue;
        const QString kept = XlsxWorkbook::freePathIn(folder, fileName);
        if (QFile::copy(path, kept))
            return kept;
    }
    return QString();
}

// The workbook goes to a folder of its own under the temporary folder and
// is opened with the desktop's spreadsheet program, left to the user unsaved.
// With no program to open it, the workbook moves to a folder the user can
// find, and the message says where.
void openInSpreadsheet(const CustSettings& settings, QWidget* window, const XlsxSheet& sheet) {
    WaitCursor wait;
    removeStaleExportFolders();
    QTemporaryDir folder(QDir(tempFolder()).filePath(kExportFolderPattern + "XXXXXX"));
    folder.setAutoRemove(false); // the spreadsheet program reads it after we return
    if (!folder.isValid()) {
        Dialogs::error(window, QCoreApplication::translate("ModelExport", "Export failed"));
        return;
    }
    const QString fileName = XlsxWorkbook::fileNameFor(sheet.title);
    const QString path = folder.filePath(fileName);
    if (!XlsxWorkbook::write(path, sheet)) {
        QDir(folder.path()).removeRecursively();
        Dialogs::error(window, QCoreApplication::translate("ModelExport", "Export failed"));
        return;
    }
    // A window of no run (there is none in the program) opens with the desktop's own.
    Opener desktop;
    RunContext* run = RunContext::of(window);
    if ((run ? run->opener() : desktop).openFile(path))
        return;
    const QString kept = keepWorkbook(settings, path, fileName);
    QDir(folder.path()).removeRecursively();
    Dialogs::error(window, kept.isEmpty()
                               ? cannotLinkText()
                               : cannotLinkText() +
                                     QCoreApplication::translate("ModelExport",
                                                                 "\n\nThe workbook was saved as ") +
                                     QDir::toNativeSeparators(kept));
}

} // namespace

void Export_List(CustSettings& settings, const QString& title, const QAbstractItemView* list,
                 ExportTarget target) {
    if (target == ExportTarget::CsvFile) {
        writeCsv(settings, windowOf(list), title, CsvText::fromList(listItems(list)));
        return;
    }
    XlsxSheet sheet{title, {}, {list->width()}};
    for (const QString& item : listItems(list))
        sheet.rows << QStringList{item};
    openInSpreadsheet(settings, windowOf(list), sheet);
}

void Export_Grid(CustSettings& settings, const QString& title, const QTableView* grid,
                 ExportTarget target) {
    if (target == ExportTarget::CsvFile) {
        writeCsv(settings, windowOf(grid), title, CsvText::fromGrid(gridCells(grid)));
        return;
    }
    XlsxSheet sheet{title, gridCells(grid), {}};
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        sheet.columnPixels << (grid->isColumnHidden(c) ? 0 : grid->columnWidth(c));
    openInSpreadsheet(settings, windowOf(grid), sheet);
}

namespace {
template <class View, class Export>
QMenu* addExportMenu(QMenuBar* menuBar, View* view, CustSettings& settings, Export exportView) {
    QMenu* menu = addNamedMenu(menuBar, QStringLiteral("Menu_Export"),
                               QCoreApplication::translate("ModelExport", "Export"));
    const auto addTarget = [&](const QString& name, const QString& text, ExportTarget target) {
        addMenuAction(menu, name, text, view, [view, held = &settings, exportView, target] {
            exportView(*held, view->window()->windowTitle(), view, target);
        });
    };
    addTarget(QStringLiteral("Menu_Export_Excel"),
              QCoreApplication::translate("ModelExport", "Excel"), ExportTarget::Spreadsheet);
    addTarget(QStringLiteral("Menu_Export_CSVFile"),
              QCoreApplication::translate("ModelExport", "CSV File"), ExportTarget::CsvFile);
    return menu;
}
} // namespace

QMenu* addListExportMenu(QMenuBar* menuBar, QAbstractItemView* list, CustSettings& settings) {
    return addExportMenu(menuBar, list, settings, Export_List);
}

QMenu* addGridExportMenu(QMenuBar* menuBar, QTableView* grid, CustSettings& settings) {
    return addExportMenu(menuBar, grid, settings, Export_Grid);
}
