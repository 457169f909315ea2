#include "data/db_files.h"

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
