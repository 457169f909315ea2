/*
 * Shows one nutrition label in its own window and saves, prints or copies it. The view and all
 * outputs draw from m_label, which setLabel replaces. The callback given to showLabel reads the
 * label anew when the window is activated and before each output. If it finds none, an output
 * stops with the message in m_gone, while activation quietly keeps the last label.
 */
#include "ui/frm_nutrition_label.h"

#include "data/cust_settings.h"
#include "print/label_painter.h"
#include "text/csv_text.h"
#include "ui/dialogs.h"
#include "ui/menu_actions.h"
#include "ui/palette.h"
#include "ui/placement.h"
#include "ui/screen_names.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Paints the window's label fitted to its size on white.
class LabelView : public QWidget {
public:
    LabelView(const NutritionLabel& label, QWidget* parent) : QWidget(parent), m_label(label) {
        setObjectName(QStringLiteral("labelView"));
        Palette::setBackground(this, Palette::kWhite);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Leaves a margin of 8 pixels on each side, so a view 340 wide draws in 324.
        LabelPainter::paintFitted(painter, m_label, QRectF(rect()).adjusted(8, 8, -8, -8));
    }

private:
    // Refers to the window's own label, so a changed label needs only an update() of the view.
    const NutritionLabel& m_label;
};

// Pixels per point of the saved and copied pictures: sharp when printed.
constexpr double kPictureScale = 3;

// Replaces characters that file names may not hold: "Milk 1/2: new" becomes "Milk 1_2_ new". A
// name left blank falls back to "label", so the proposal is never just a suffix.
QString fileNameOf(const QString& caption) {
    QString name = caption;
    static const QString kUnsafe = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name)
        if (kUnsafe.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return name.trimmed().isEmpty() ? QStringLiteral("label") : name.trimmed();
}

} // namespace

NutritionLabelWindow::NutritionLabelWindow(const CustSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_settings(settings) {
    setObjectName(ScreenName::kNutritionLabel);
    resize(340, 560); // the label at about 1.35 times its size in points
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* file = addNamedMenu(menuBar, QStringLiteral("menuFile"), tr("File"));
    addMenuAction(file, QStringLiteral("menuSavePng"), tr("Save as PNG..."), this,
                  &NutritionLabelWindow::savePng);
    addMenuAction(file, QStringLiteral("menuSavePdf"), tr("Save as PDF..."), this,
                  &NutritionLabelWindow::savePdf);
    addMenuAction(file, QStringLiteral("menuPrint"), tr("Print..."), this,
                  &NutritionLabelWindow::print);
    addMenuAction(menuBar, QStringLiteral("menuCopy"), tr("Copy"), this,
                  &NutritionLabelWindow::copy);
    QAction* close =
        addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this, &QWidget::close);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    m_view = new LabelView(m_label, this);
    layout->addWidget(m_view, 1);
}

void NutritionLabelWindow::showEvent(QShowEvent* event) {
    // The label is tall: on a low screen it opens as tall as fits, centred,
    // and the drawing scales down with it.
    if (!m_shownBefore && !testAttribute(Qt::WA_Moved)) {
        // Only the first showing is sized and centred, and not when the window has been moved
        // already; later ones keep what the user set.
        if (const QScreen* screen = this->screen()) {
            // With 600 pixels available, room is 520, and a window of 340 by 560 becomes 340 * 520
            // / 560 = 315 by 520, keeping its proportions.
            const int room = screen->availableGeometry().height() - 80;
            if (height() > room)
                resize(width() * room / height(), room);
        }
        centreOnScreen(this);
    }
    m_shownBefore = true;
    QWidget::showEvent(event);
}

bool NutritionLabelWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_reread)
        if (const std::optional<NutritionLabel> label = m_reread())
            setLabel(*label);
    return QWidget::event(event);
}

// False tells the caller to stop. Without a callback the label held counts as current.
bool NutritionLabelWindow::refresh() {
    if (!m_reread)
        return true;
    const std::optional<NutritionLabel> label = m_reread();
    if (!label) {
        Dialogs::error(this, m_gone);
        return false;
    }
    setLabel(*label);
    return true;
}

void NutritionLabelWindow::setLabel(const NutritionLabel& label) {
    m_label = label;
    setWindowTitle(tr("Nutrition Label - ") + label.caption);
    m_view->update();
}

void NutritionLabelWindow::showLabel(const NutritionLabel& label, Reread reread,
                                     const QString& gone) {
    // Callback and message are stored before the window comes to the front, because its activation
    // runs m_reread, which must by then belong to this label.
    m_reread = std::move(reread);
    m_gone = gone;
    setLabel(label);
    bringToFront(this);
}

void NutritionLabelWindow::saveAs(const QString& caption, const QString& filter,
                                  const QByteArray& bytes) {
    // Takes what lies between the first dot and the bracket: "PNG picture (*.png)" gives png. A
    // translated filter must therefore have no dot before its pattern.
    const QString suffix = filter.section(QLatin1Char('.'), 1).section(QLatin1Char(')'), 0, 0);
    const QString path = Dialogs::saveFileName(
        this, caption,
        QDir(m_settings.Export_Path)
            .filePath(fileNameOf(m_label.caption) + QLatin1Char('.') + suffix),
        filter);
    if (path.isEmpty())
        return;
    // Empty bytes mean there is no picture to write; the chosen file is then left untouched and
    // the error is shown.
    if (bytes.isEmpty() || !writeFileWhole(path, bytes))
        Dialogs::error(this, tr("Export Failed"));
}

void NutritionLabelWindow::savePng() {
    if (!refresh())
        return;
    saveAs(tr("Save label as PNG"), tr("PNG picture (*.png)"),
           LabelPainter::png(m_label, kPictureScale));
}

void NutritionLabelWindow::savePdf() {
    if (!refresh())
        return;
    saveAs(tr("Save label as PDF"), tr("PDF document (*.pdf)"), LabelPainter::pdf(m_label));
}

void NutritionLabelWindow::print() {
    if (!refresh())
        return;
    const Dialogs::PrintJob job{tr("Nutrition Facts: ") + m_label.caption, 15,
                                [this](QPagedPaintDevice& printer) {
                                    QPainter painter;
                                    if (!painter.begin(&printer))
                                        return false;
                                    // The label is measured in points, 72 to the inch, so a
                                    // printer at 600 dpi gets a scale of 600 / 72, about 8.33. A
                                    // false from begin or end reports the job as failed.
                                    LabelPainter::paint(painter, m_label, QPointF(0, 0),
                                                        printer.logicalDpiX() / 72.0);
                                    return painter.end();
                                },
                                tr("The label could not be printed.")};
    Dialogs::print(this, job);
}

void NutritionLabelWindow::copy() {
    if (!refresh())
        return;
    // Uses the same scale as the saved PNG, so a pasted picture is as sharp as the file.
    QApplication::clipboard()->setImage(LabelPainter::image(m_label, kPictureScale));
}
