#pragma once

#include "nutrition/nutrient_catalogue.h"
#include "ui/overview_window.h"

class QLabel;
class QListWidget;
struct UsdaPackage;

// One USDA food's nutrients per 100 grams and its household weights as
// conversion suggestions.
class Tfrm_usda_detail : public OverviewWindow {
    Q_OBJECT
public:
    explicit Tfrm_usda_detail(TMDB& mdb, QWidget* parent = nullptr);

    void Show_USDA_Detail(const QString& caption, const Analysis_Type& record,
                          const SA_Type& suggestions);

    // A branded food's brand, barcode and serving above its nutrients;
    // nothing for a generic food. Set before Show_USDA_Detail.
    void showPackage(const UsdaPackage& package);

    QListWidget* ListBox;
    QLabel* packageLine;

protected:
    // Trans Fat and Calories from Fat are no USDA values.
    QList<int> shownNutrients() const override;
};
