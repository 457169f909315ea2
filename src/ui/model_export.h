#pragma once

#include <QString>

struct CustSettings;
class QMenu;
class QAbstractItemView;
class QMenuBar;
class QTableView;

enum class ExportTarget { Spreadsheet, CsvFile };

// A grid whose column titles stand in its header, not in a fixed first row
// (a grid sorted by its header), sets this property true: its export then
// starts with the titles.
inline constexpr char kExportsHeader[] = "exportsHeader";

// Hand a list or a grid, with the window's caption as title, to a CSV file
// or to the spreadsheet. Any view will do: what is exported is its model's
// text as shown (a list: the first column; a grid: every row and column,
// hidden columns with width 0 in the workbook). The settings' Export_Path
// is where the save dialog starts, and it remembers the folder chosen.
void Export_List(CustSettings& settings, const QString& title, const QAbstractItemView* list,
                 ExportTarget target);
void Export_Grid(CustSettings& settings, const QString& title, const QTableView* grid,
                 ExportTarget target);

// The "Export" menu of a window, "Excel" (Menu_Export_Excel) and "CSV File"
// (Menu_Export_CSVFile), exporting the list or grid with the window's caption.
QMenu* addListExportMenu(QMenuBar* menuBar, QAbstractItemView* list, CustSettings& settings);
QMenu* addGridExportMenu(QMenuBar* menuBar, QTableView* grid, CustSettings& settings);
