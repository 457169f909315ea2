#pragma once

class QPagedPaintDevice;
class QString;
class QWidget;

// What the printing module (libnorvane_printing.so, with Qt Print Support)
// offers: loaded at the first print, so that no start of the program pays
// for the printing libraries.
namespace PrintingModule {

constexpr const char* FileName = "libnorvane_printing.so";

enum Outcome { Printed = 0, Cancelled = 1, Failed = 2 };

// Paints the document on the chosen printer; false when it could not.
using Paint = bool (*)(QPagedPaintDevice* printer, void* context);
// Asks for a printer with the print dialog, or (pdfPath given) prints to that
// PDF file without asking; the page has the margins in millimetres. Answers
// an Outcome.
using Print = int (*)(QWidget* parent, const QString* documentName, double marginMm,
                      const QString* pdfPath, Paint paint, void* context);
constexpr const char* PrintSymbol = "norvanePrint";

} // namespace PrintingModule
