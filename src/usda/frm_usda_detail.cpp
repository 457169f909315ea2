/*
 * Fills a window on top of the shared nutrient overview with one USDA food. The constructor puts
 * two widgets into the inherited body layout: a package line, hidden until there is text for it,
 * and a list of conversion suggestions. showPackage sets the first; Show_USDA_Detail refills the
 * second and then hands the record to the base class.
 */
#include "usda/frm_usda_detail.h"

#include "ui/app_style.h"
#include "ui/nutrient_view_menu.h"
#include "ui/palette.h"
#include "ui/screen_names.h"
#include "usda/usda_details.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

Tfrm_usda_detail::Tfrm_usda_detail(TMDB& mdb, QWidget* parent)
    : OverviewWindow(mdb, ScreenName::frm_usda_detail, tr("per 100 grams"), parent, false) {
    setGeometry(317, 142, 286, 434);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* suggestions = new QGroupBox(tr(" Conversion Suggestions "), this);
    suggestions->setFixedHeight(109);
    suggestions->setFont(arialFont(11));
    auto* layout = new QVBoxLayout(suggestions);
    ListBox = new QListWidget(suggestions);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    Palette::setBackground(ListBox, Palette::kCream);
    layout->addWidget(ListBox);
    // Index 1 is counted before packageLine goes in at 0 and pushes this group down one place;
    // swapping the two inserts would change the order on screen.
    bodyLayout()->insertWidget(1, suggestions);
    packageLine = new QLabel(this);
    packageLine->setObjectName(QStringLiteral("packageLine"));
    packageLine->setFont(arialFont(11));
    packageLine->setWordWrap(true);
    packageLine->setMargin(3);
    packageLine->hide();
    bodyLayout()->insertWidget(0, packageLine);
}

void Tfrm_usda_detail::showPackage(const UsdaPackage& package) {
    QStringList lines;
    if (!package.brand.isEmpty())
        lines << tr("Brand: %1").arg(package.brand);
    if (!package.barcode.isEmpty())
        lines << tr("Barcode: %1").arg(package.barcode);
    if (!package.serving.isEmpty())
        lines << tr("Package serving: %1").arg(package.serving);
    // With no lines the text is emptied and the label hidden, so the package of the food shown
    // before does not linger.
    packageLine->setText(lines.join(QLatin1Char('\n')));
    packageLine->setVisible(!lines.isEmpty());
}

QList<int> Tfrm_usda_detail::shownNutrients() const {
    QList<int> numbers;
    // The view's own order is kept; only numbers above kUsdaNutrientCount drop out.
    for (int number : view->shownNutrients())
        if (number <= kUsdaNutrientCount)
            numbers << number;
    return numbers;
}

void Tfrm_usda_detail::Show_USDA_Detail(const QString& caption, const Analysis_Type& record,
                                        const SA_Type& suggestions) {
    ListBox->clear();
    // Lines is read from slot 1 to kLineCount, and blank slots are skipped, so the list has no
    // gaps.
    for (int line = 1; line <= SA_Type::kLineCount; ++line)
        if (!suggestions.Lines[size_t(line)].isEmpty())
            ListBox->addItem(suggestions.Lines[size_t(line)]);
    if (ListBox->count() == 0)
        ListBox->addItem(tr(" -none- "));
    showRecord(caption, record);
}
