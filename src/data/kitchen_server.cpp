#include "data/kitchen_server.h"

#include <QSettings>

namespace KitchenServer {

QString setting() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(QLatin1String(kSettingKey)).toString().trimmed();
}

} // namespace KitchenServer
