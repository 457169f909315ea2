// The printing module: the print dialog and the printer behind the printing
// interface.
#include "ui/printing_module.h"

#include <QPrintDialog>
#include <QPrinter>

class PrintingPlugin : public QObject, public PrintingInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NORVANE_PRINTING_IID)
    Q_INTERFACES(PrintingInterface)

public:
    Outcome print(QWidget* parent, const QString& documentName, double marginMm,
                  const QString* pdfPath, const Paint& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        // A printer's own margins can be a few points: text there is cut off.
        printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                               QPageLayout::Millimeter);
        if (pdfPath) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(*pdfPath);
        } else {
            QPrintDialog dialog(&printer, parent);
            if (dialog.exec() != QDialog::Accepted)
                return Outcome::Cancelled;
        }
        return paint(printer) ? Outcome::Printed : Outcome::Failed;
    }
};

#include "printing_module.moc"
