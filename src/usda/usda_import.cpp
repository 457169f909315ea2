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

UsdaImportResult writeRelease(const UsdaSource& source, SqlDatabase& db, const QString& release) {
    UsdaImportResult result;
    result.layout = source.layoutName();
    const QString insertUsda = insertUsdaStatement();
    for (const UsdaFood& food : source.foods()) {
        run(db.query(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                         .arg(DbNames::kDesc, DbNames::kNdbNo, DbNames::kLongDesc,
                              DbNames::kLongDescKey))
                .bind(1, food.ndbNo)
                .bind(2, food.description)
                .bind(3, foldKey(food.description)),
            food.origin);
        SqlQuery q = db.query(insertUsda);
        q.bind(1, food.ndbNo);
        for (size_t n = 0; n < food.values.size(); ++n)
            q.bind(int(n) + 2, food.values[n]);
        run(q, food.origin);
        ++result.foods;
    }
    for (const UsdaWeight& weight : source.weights()) {
        run(db.query(QStringLiteral("INSERT INTO T_WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt)"
                                    " VALUES (?, ?, ?, ?, ?)"))
                .bind(1, weight.ndbNo)
                .bind(2, weight.seq)
                .bind(3, weight.amount)
                .bind(4, weight.measure)
                .bind(5, weight.grams),
            weight.origin);
        ++result.weights;
    }
    SqlQuery version = db.query(QStringLiteral("INSERT INTO T_VERSION (VERSION) VALUES (?)"));
    version.bind(1, release.isEmpty() ? source.releaseName() : release);
    if (!version.exec())
        throw WriteError{QStringLiteral("database: %1").arg(version.error())};
    result.ok = true;
    return result;
}

} // namespace

namespace UsdaImport {

UsdaImportResult fill(const QString& sourceDir, SqlDatabase& db, const QString& release) {
    const std::unique_ptr<UsdaSource> source = openUsdaSource(sourceDir);
    UsdaImportResult result;
    if (!source->read(&result.error))
        return result;
    try {
        result = writeRelease(*source, db, release);
    } catch (const WriteError& failure) {
        result.ok = false;
        result.error = failure.message;
    }
    return result;
}

UsdaImportResult build(const QString& sourceDir, const QString& targetFile, const QString& password,
                       const QString& release) {
    PartFile part(targetFile);
    const QString partFile = part.path();
    UsdaImportResult result;
    if (!part.create(&result.error))
        return result;
    const std::unique_ptr<UsdaSource> source = openUsdaSource(sourceDir);
    {
        SqlDatabase db;
        const SecretBytes keyText = newFileKeyText(password);
        if (!db.openWithKey(partFile, keyText, SqlDatabase::OpenMode::CreateFile)) {
            result.error = QCoreApplication::translate("UsdaImport", "%1: cannot be created: %2")
                               .arg(partFile, db.lastError());
            part.remove();
            return result;
        }
        QString error;
        if (!Schema::migrate(db, DbKind::Usda, &error)) {
            result.error = QStringLiteral("database: %1").arg(error);
        } else if (!source->read(&error)) {
            result.error = error;
        } else {
            try {
                SqlTransaction transaction(db);
                result = writeRelease(*source, db, release);
                if (!transaction.commit())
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
