#include "data/db_files.h"

#include <QSettings>

namespace DbFiles {

QString fileName(DbKind kind) {
    switch (kind) {
    case DbKind::Main:
        return QStringLiteral("NORVANE_MAIN.mdb");
    case DbKind::Cust:
        return QStringLiteral("NORVANE_CUST.mdb");
    case DbKind::Usda:
        return QStringLiteral("NORVANE_USDA.mdb");
    }
    return QString();
}

QList<DbKind> allKinds() {
    return {DbKind::Main, DbKind::Cust, DbKind::Usda};
}

} // namespace DbFiles

QString Database_Password() {
    const QByteArray fromEnvironment = qgetenv("NORVANE_DB_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(QStringLiteral("Database/Password"), QStringLiteral("72906")).toString();
}
