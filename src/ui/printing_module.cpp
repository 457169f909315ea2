// The printing module: the print dialog and the printer behind one entry point.
#include "ui/printing_module.h"

#include <QPrintDialog>
#include <QPrinter>
#include <type_traits>

extern "C" Q_DECL_EXPORT int norvanePrint(QWidget* parent, const QString* documentName,
                                          double marginMm, const QString* pdfPath,
                                          PrintingModule::Paint paint, void* context) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(*documentName);
    // A printer's own margins can be a few points: text there is cut off.
    printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                           QPageLayout::Millimeter);
    if (pdfPath) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*pdfPath);
    } else {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return PrintingModule::Cancelled;
    }
    return paint(&printer, context) ? PrintingModule::Printed : PrintingModule::Failed;
}

// The entry point keeps the type the module's header names.
static_assert(std::is_same_v<decltype(&norvanePrint), PrintingModule::Print>);
