#include "app/app_settings.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QSettings>
#include <QToolTip>
#include <QWidget>

QString Maker_Web_Address() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(QStringLiteral("Web/Address"), QStringLiteral("https://www.norvane.com/"))
        .toString();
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
        auto* widget = qobject_cast<QWidget*>(watched);
        if (show && widget && !widget->toolTip().isEmpty()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(),
                               kToolTipMilliseconds);
        }
        return true;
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

void Set_Application_Hints(bool show) {
    toolTipSwitch()->show = show;
}
bool Application_Hints_Shown() {
    return toolTipSwitch()->show;
}
