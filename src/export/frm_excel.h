#pragma once

#include <QPointer>
#include <QWidget>

class QListWidget;
class QTableWidget;

enum class Export_Target { Spreadsheet, Csv_File };

// The hidden window that owns the export's save dialog; never shown.
class Tfrm_excel : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_excel(QWidget* parent = nullptr);

    // The chosen CSV file, or empty when the user cancelled. Remembers the
    // folder in Export_Path either way.
    QString Choose_File(const QString& title);
};

// Cleared when the window goes with its owner.
extern QPointer<Tfrm_excel> frm_excel;

// Hand a list box or a string grid, with the window's caption as title, to a
// CSV file or to the spreadsheet.
void Export_List(const QString& title, const QListWidget* list, Export_Target target);
void Export_Grid(const QString& title, const QTableWidget* grid, Export_Target target);
