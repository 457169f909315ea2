#pragma once

// Damage made at test time: bytes changed inside one page of a database
// file, its own header left as it was, so SQLite finds the damage only when
// it reads that page.
#include "data/sql_database.h"

#include <QFile>

inline int pageCount(SqlDatabase& db) {
    return db.scalar(QStringLiteral("PRAGMA page_count")).toInt();
}

inline bool damagePage(const QString& path, int pageSize, int page) {
    QFile file(path);
    if (page < 2 || !file.open(QIODevice::ReadWrite) ||
        !file.seek(qint64(page - 1) * pageSize + pageSize / 2))
        return false;
    return file.write(QByteArray(16, '\x5a')) == 16;
}
