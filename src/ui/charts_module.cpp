// The charts module: the overviews' chart panel behind the charts interface.
#include "ui/charts_module.h"

#include "ui/dish_charts_panel.h"

class ChartsPlugin : public QObject, public ChartsInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NORVANE_CHARTS_IID)
    Q_INTERFACES(ChartsInterface)

public:
    QWidget* makePanel(QWidget* parent) override { return new DishChartsPanel(parent); }
    void show(QWidget* panel, const DishCharts& charts) override {
        if (auto* charted = qobject_cast<DishChartsPanel*>(panel))
            charted->show(charts);
    }
};

#include "charts_module.moc"
