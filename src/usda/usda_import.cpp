#include "usda/usda_import.h"

#include "data/db_files.h"
#include "data/db_keys.h"
#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/part_file.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "pantry/pantry_item.h"
#include "usda/usda_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <cstdio>

namespace {

constexpr qint64 kImportCacheKiB = 64 * 1024;

struct WriteError {
    QString message;
};

// A refused row (such as a repeated food number) names the line it came from.
void run(SqlQuery& q, const QString& origin) {
    if (!q.exec())
        throw WriteError{origin + QStringLiteral(": %1").arg(q.error())};
}

QString insertUsdaStatement() {
    QStringList quotedColumns;
    QStringList marks;
    for (const QString& column : nutrientFields(kUsdaNutrientCount)) {
        quotedColumns << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO T_USDA (NDB_No, %1) VALUES (?, %2)")
        .arg(quotedColumns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString insertBrandStatement() {
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .arg(DbNames::kBrand, DbNames::kNdbNo, DbNames::kBrandOwner, DbNames::kBrandName,
             DbNames::kBrandGtinUpc, DbNames::kBrandServingSize, DbNames::kBrandServingSizeUnit,
             DbNames::kBrandHouseholdServing, DbNames::kBrandCategory);
}

// Writes each food as its reader hands it over, through statements
// prepared once (the connection keeps them by their text).
class ReleaseWriter {
public:
    ReleaseWriter(SqlDatabase& db, UsdaImportResult& result)
        : m_db(db), m_result(result), m_insertUsda(insertUsdaStatement()),
          m_insertBrand(insertBrandStatement()) {}

    // Foods of a later release that an earlier one holds are passed over:
    // each food is kept once, from the first release given.
    void setLaterRelease(bool later) { m_laterRelease = later; }

    void write(const UsdaFood& food) {
        if (m_laterRelease && isStored(food.ndbNo)) {
            ++m_result.skipped;
            return;
        }
        run(m_db.query(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                           .arg(DbNames::kDesc, DbNames::kNdbNo, DbNames::kLongDesc,
                                DbNames::kLongDescKey))
                .bind(1, food.ndbNo)
                .bind(2, food.description)
                .bind(3, foldKey(food.description)),
            food.origin);
        SqlQuery q = m_db.query(m_insertUsda);
        q.bind(1, food.ndbNo);
        for (size_t n = 0; n < food.values.size(); ++n)
            q.bind(int(n) + 2, food.values[n]);
        run(q, food.origin);
        for (const UsdaWeight& weight : food.weights) {
            run(m_db.query(QStringLiteral("INSERT INTO T_WEIGHT (NDB_No, Seq, Amount, Msre_Desc, "
                                          "Gm_Wgt) VALUES (?, ?, ?, ?, ?)"))
                    .bind(1, food.ndbNo)
                    .bind(2, weight.seq)
                    .bind(3, weight.amount)
                    .bind(4, weight.measure)
                    .bind(5, weight.grams),
                weight.origin);
            ++m_result.weights;
        }
        if (food.brand) {
            const UsdaBrand& brand = *food.brand;
            run(m_db.query(m_insertBrand)
                    .bind(1, food.ndbNo)
                    .bind(2, brand.owner)
                    .bind(3, brand.name)
                    .bind(4, brand.barcode)
                    .bind(5, brand.servingSize)
                    .bind(6, brand.servingSizeUnit)
                    .bind(7, brand.householdServing)
                    .bind(8, brand.category),
                food.origin);
        }
        ++m_result.foods;
    }

private:
    bool isStored(const QString& ndbNo) {
        SqlQuery q = m_db.query(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(DbNames::kDesc, DbNames::kNdbNo));
        q.bind(1, ndbNo);
        return q.next();
    }

    SqlDatabase& m_db;
    UsdaImportResult& m_result;
    const QString m_insertUsda;
    const QString m_insertBrand;
    bool m_laterRelease = false;
};

// Reads each release in turn into the open database; false with the
// reader's message.
bool writeReleases(const QStringList& sourceDirs, SqlDatabase& db, const QString& release,
                   const UsdaImport::Progress& progress, UsdaImportResult& result) {
    ReleaseWriter writer(db, result);
    QStringList layouts;
    QStringList releases;
    for (qsizetype index = 0; index < sourceDirs.size(); ++index) {
        const std::unique_ptr<UsdaSource> source = openUsdaSource(sourceDirs.at(index));
        writer.setLaterRelease(index > 0);
        UsdaReadHandlers handlers;
        handlers.food = [&writer](const UsdaFood& food) { writer.write(food); };
        if (progress)
            handlers.progress = [&](int percent, qint64 rows) {
                progress(sourceDirs.at(index), percent, rows);
            };
        if (!source->read(handlers, &result.error))
            return false;
        layouts << source->layoutName();
        releases << source->releaseName();
    }
    result.layout = layouts.join(QStringLiteral(" + "));
    SqlQuery version = db.query(QStringLiteral("INSERT INTO T_VERSION (VERSION) VALUES (?)"));
    version.bind(1, release.isEmpty() ? releases.join(QStringLiteral(" + ")) : release);
    if (!version.exec())
        throw WriteError{QStringLiteral("database: %1").arg(version.error())};
    return true;
}

} // namespace

namespace UsdaImport {

UsdaImportResult fill(const QStringList& sourceDirs, SqlDatabase& db, const QString& release,
                      const Progress& progress) {
    UsdaImportResult result;
    try {
        result.ok = writeReleases(sourceDirs, db, release, progress, result);
    } catch (const WriteError& failure) {
        result.ok = false;
        result.error = failure.message;
    }
    return result;
}

UsdaImportResult build(const QString& sourceDir, const QString& targetFile, const QString& password,
                       const QString& release) {
    return build(QStringList{sourceDir}, targetFile, password, release, Progress());
}

UsdaImportResult build(const QStringList& sourceDirs, const QString& targetFile,
                       const QString& password, const QString& release, const Progress& progress) {
    PartFile part(targetFile);
    const QString partFile = part.path();
    UsdaImportResult result;
    if (!part.create(&result.error))
        return result;
    {
        SqlDatabase db;
        const SecretBytes keyText = newFileKeyText(password);
        if (!db.openWithKey(partFile, keyText, SqlDatabase::OpenMode::CreateFile)) {
            result.error = QCoreApplication::translate("UsdaImport", "%1: cannot be created: %2")
                               .arg(partFile, db.lastError());
            part.remove();
            return result;
        }
        // Foods arrive in key order but their names do not: the name
        // indexes take pages all over the file, and a cache that holds
        // them saves decrypting each again (the memory stays bounded).
        db.setCacheSize(kImportCacheKiB);
        QString error;
        if (!Schema::migrate(db, DbKind::Usda, &error)) {
            result.error = QStringLiteral("database: %1").arg(error);
        } else {
            try {
                SqlTransaction transaction(db);
                result.ok = writeReleases(sourceDirs, db, release, progress, result);
                if (result.ok && !transaction.commit())
                    throw WriteError{QStringLiteral("database: %1").arg(db.lastError())};
            } catch (const WriteError& failure) {
                result.ok = false;
                result.error = failure.message;
            }
        }
    }
    if (result.ok) {
        // rename(2) replaces an older release in one step.
        if (std::rename(QFile::encodeName(partFile).constData(),
                        QFile::encodeName(targetFile).constData()) != 0) {
            result.ok = false;
            result.error =
                QCoreApplication::translate("UsdaImport", "%1: cannot be written").arg(targetFile);
        }
    }
    if (!result.ok)
        part.remove();
    return result;
}

int tiedItemsLackingFood(const QString& mainFile, const QString& usdaFile,
                         const QString& password) {
    SqlDatabase main;
    SqlDatabase usda;
    if (!main.open(mainFile, password, SqlDatabase::OpenMode::ExistingFile) ||
        !usda.open(usdaFile, password, SqlDatabase::OpenMode::ExistingFile))
        return -1;
    return tiedItemsLackingFood(main, usda);
}

int tiedItemsLackingFood(SqlDatabase& main, SqlDatabase& usda) {
    QSet<QString> foods;
    SqlQuery desc = usda.query(QStringLiteral("SELECT NDB_No FROM T_DESC"));
    while (desc.next())
        foods.insert(desc.value(0).toString());
    if (!desc.error().isEmpty())
        return -1;
    int lacking = 0;
    SqlQuery pantry = main.query(QStringLiteral("SELECT NDB_NO FROM T_Pantry"));
    while (pantry.next()) {
        const QString ndbNo = pantry.value(0).toString();
        if (Pantry::isTiedToUsdaFood(ndbNo) && !foods.contains(ndbNo))
            ++lacking;
    }
    return pantry.error().isEmpty() ? lacking : -1;
}

} // namespace UsdaImport
