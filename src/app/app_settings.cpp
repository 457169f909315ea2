#include "app/app_settings.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QSettings>
#include <QToolTip>
#include <QWidget>

QString makerWebAddress() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(QStringLiteral("Web/Address"), QStringLiteral("https://www.norvane.com/"))
        .toString();
}

namespace {
const QString kWeighKey = QStringLiteral("Analysis/WeighThroughFood");
} // namespace

bool weighThroughFoodRemembered() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(kWeighKey, false).toBool();
}

void rememberWeighThroughFood(bool on) {
    QSettings settings(QStringLiteral("Norvane"), QStringLiteral("Norvane Nutrient Calculator"));
    settings.setValue(kWeighKey, on);
}

namespace {

constexpr int kToolTipMilliseconds = 5000;

// Qt has no application-wide tool-tip switch or duration; this filter shows
// every tool tip for five seconds, or none when they are switched off.
class ToolTipSwitch : public QObject {
public:
    bool show = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        QWidget* widget = hintOwner(qobject_cast<QWidget*>(watched));
        if (show && widget) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(),
                               kToolTipMilliseconds);
        }
        return true;
    }

private:
    // The pointer over a list's or grid's items is over its viewport, which
    // has no hint of its own: the hint is the view's.
    static QWidget* hintOwner(QWidget* widget) {
        if (!widget)
            return nullptr;
        if (!widget->toolTip().isEmpty())
            return widget;
        auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        if (area && area->viewport() == widget && !area->toolTip().isEmpty())
            return area;
        return nullptr;
    }
};

ToolTipSwitch* toolTipSwitch() {
    static ToolTipSwitch* filter = [] {
        auto* f = new ToolTipSwitch;
        f->setParent(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    return filter;
}

} // namespace

void setApplicationHints(bool show) {
    toolTipSwitch()->show = show;
}
bool applicationHintsShown() {
    return toolTipSwitch()->show;
}
