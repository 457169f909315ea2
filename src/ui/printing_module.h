#pragma once

#include <QtPlugin>
#include <functional>

class QPagedPaintDevice;
class QString;
class QWidget;

// What the printing module (libnorvane_printing.so, with Qt Print Support)
// offers: loaded at the first print, so that no start of the program pays
// for the printing libraries.
class PrintingInterface {
public:
    static constexpr const char* kFileName = "libnorvane_printing.so";
    enum class Outcome { Printed, Cancelled, Failed };
    // Paints the document on the chosen printer; false when it could not.
    using Paint = std::function<bool(QPagedPaintDevice& printer)>;

    virtual ~PrintingInterface() = default;
    // Asks for a printer with the print dialog, or (pdfPath given) prints to
    // that PDF file without asking; the page has the margins in millimetres.
    virtual Outcome print(QWidget* parent, const QString& documentName, double marginMm,
                          const QString* pdfPath, const Paint& paint) = 0;
};

#define NORVANE_PRINTING_IID "org.norvane.NutrientCalculator.Printing/1"
Q_DECLARE_INTERFACE(PrintingInterface, NORVANE_PRINTING_IID)
