/*
 * Shows the program's version, notices, licence, USDA release and disclaimer in a small box of
 * fixed size. The constructor lays everything out but leaves the version and release labels empty.
 * Showing the box fills those two from the program's constant and the caller's settings, so the
 * text is current at each show.
 */
#include "app/frm_about_box.h"

#include "data/cust_settings.h"
#include "data/tmdb.h"
#include "ui/palette.h"
#include "ui/screen_names.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Marked for the translation template, looked up when the box is made.
const char* const kDisclaimer = QT_TRANSLATE_NOOP(
    "Tfrm_about_box",
    "Norvane Nutrient Calculator uses the USDA National Nutrient Database as the only source for "
    "nutritional information.    We disclaim any independent analysis of the data and any USDA "
    "recommendations.  Norvane Nutrient Calculator is to be used only as a guide, anyone wanting "
    "more detailed information should contact the USDA and/or their own healthcare provider or "
    "qualified nutritionist.");
// The most characters the release line may have, its wording included. "USDA Database Release: "
// takes 23 of them, which leaves 25 for the release itself.
constexpr int kUsdaLabelLength = 48;
// What the package's copyright file says: the program is free software.
const char* const kLicence = QT_TRANSLATE_NOOP(
    "Tfrm_about_box", "Free software under the GNU General Public License, version 3 or later.");

// The parent owns the label, so callers may drop the pointer, as the notices below do. Wrapping is
// needed because the box cannot grow wider for a long text.
QLabel* centredLabel(const QString& objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

// The settings are kept by reference and read again at each show, so they must outlive the box.
Tfrm_about_box::Tfrm_about_box(const CustSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(ScreenName::frm_about_box);
    setWindowTitle(tr("About"));
    // This replaces the whole set of window flags, so the title bar and close button have to be
    // named along with the fixed frame.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setFixedSize(256, 452);
    Palette::setBackground(this, Palette::kCream);

    auto* layout = new QVBoxLayout(this);
    lblVersion = centredLabel(QStringLiteral("labelVersion"), QString(), this);
    // A widget's font can't be altered in place: a copy is changed and handed back.
    QFont bold = lblVersion->font();
    bold.setBold(true);
    lblVersion->setFont(bold);
    Palette::setTextColour(lblVersion, Palette::kNavy);
    layout->addWidget(lblVersion);
    layout->addWidget(centredLabel(QStringLiteral("labelNotice1"), tr("Made by Norvane"), this));
    layout->addWidget(
        centredLabel(QStringLiteral("labelNotice2"), tr("Copyright \u00A9 2026 Norvane"), this));
    // The text is looked up under this class's name, so the context given where the constant is
    // marked must stay the same as the class name.
    layout->addWidget(centredLabel(QStringLiteral("labelNotice3"), tr(kLicence), this));
    lbl_USDA_Version = centredLabel(QStringLiteral("lbl_USDA_Version"), QString(), this);
    layout->addWidget(lbl_USDA_Version);
    // Made without the helper because this long paragraph keeps the default left alignment. Its
    // stretch of 1 gives it the height the other rows leave over.
    lblDisclaimer = new QLabel(tr(kDisclaimer), this);
    lblDisclaimer->setObjectName(QStringLiteral("labelDisclaimer"));
    lblDisclaimer->setWordWrap(true);
    layout->addWidget(lblDisclaimer, 1);
    btn_close = new QPushButton(tr("Close"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->setFlat(true);
    btn_close->setCursor(Qt::PointingHandCursor); // the hand while over it, the arrow elsewhere
    QFont link = btn_close->font();
    link.setUnderline(true);
    btn_close->setFont(link);
    Palette::setTextColour(btn_close, Palette::kNavy);
    layout->addWidget(btn_close, 0, Qt::AlignHCenter);
    connect(btn_close, &QPushButton::clicked, this, &Tfrm_about_box::btn_closeClick);
}

// The labels are filled before the base class handles the event.
void Tfrm_about_box::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void Tfrm_about_box::FormShow() {
    lblVersion->setText(tr("Norvane Nutrient Calculator ") + TMDB::Program_Version);
    // The cut applies to the joined text, so a long release loses its end and the wording before
    // it stays whole.
    lbl_USDA_Version->setText((QStringLiteral("USDA Database Release: ") + m_settings.USDA_Version)
                                  .left(kUsdaLabelLength));
}
