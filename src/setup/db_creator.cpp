/*
 * Builds a new database under a temporary name, then renames it to its real one. The steps run in
 * a fixed order: key and open, schema, seed data for the kind, rename. The first failure skips the
 * later steps and removes the temporary file.
 */
#include "setup/db_creator.h"

#include "data/db_keys.h"
#include "data/part_file.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "setup/seed_data.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace DbCreator {

bool create(DbKind kind, const QString& path, const QString& password, const QString& usdaRelease,
            QString* error) {
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QCoreApplication::translate("DbCreator", "%1 already exists").arg(path);
        return false;
    }
    PartFile part(path);
    const QString partFile = part.path();
    QString partError;
    if (!part.create(&partError)) {
        if (error)
            *error = partError;
        return false;
    }
    bool ok = false;
    {
        // The inner scope ends the connection's life before the file is renamed or removed.
        SqlDatabase db;
        const SecretBytes keyText = newFileKeyText(password);
        ok = db.openWithKey(partFile, keyText, SqlDatabase::OpenMode::CreateFile) &&
             Schema::migrate(db, kind, error);
        if (ok && kind == DbKind::Main)
            ok = SeedData::seedMain(db, error);
        else if (ok && kind == DbKind::Cust)
            ok = SeedData::seedCust(db, usdaRelease, error);
        else if (ok && kind == DbKind::Usda)
            ok = db.query(QStringLiteral("INSERT INTO T_VERSION (VERSION) VALUES (?)"))
                     .bind(1, usdaRelease)
                     .exec();
        // Fills in the database's message only if the failed step left none, so error should be
        // empty when passed in.
        if (!ok && error && error->isEmpty())
            *error = db.lastError();
    }
    // QFile::rename does not replace an existing file, so one that has appeared at the path since
    // the first check is kept and the creation fails.
    if (ok && !QFile::rename(partFile, path)) {
        ok = false;
        if (error)
            *error = QCoreApplication::translate("DbCreator", "%1 cannot be written").arg(path);
    }
    if (!ok)
        part.remove();
    return ok;
}

} // namespace DbCreator
