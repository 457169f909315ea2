#include "usda/usda_import.h"

#include "data/db_files.h"
#include "data/db_keys.h"
#include "data/folded_keys.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "nutrition/nutrient_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {

struct Layout {
    QString name;
    QStringList fields;
};

QStringList sr21AbbrevFields() {
    return QStringLiteral(
               "NDB_No Shrt_Desc Water Energ_Kcal Protein Lipid_Tot Ash Carbohydrt Fiber_TD "
               "Sugar_Tot Calcium Iron Magnesium Phosphorus Potassium Sodium Zinc Copper Manganese "
               "Selenium Vit_C Thiamin Riboflavin Niacin Panto_Acid Vit_B6 Folate_Tot Folic_Acid "
               "Food_Folate Folate_DFE Choline_Tot Vit_B12 Vit_A_IU Vit_A_RAE Retinol Alpha_Carot "
               "Beta_Carot Beta_Crypt Lycopene Lut+Zea Vit_E Vit_K FA_Sat FA_Mono FA_Poly "
               "Cholestrl "
               "GmWt_1 GmWt_Desc1 GmWt_2 GmWt_Desc2 Refuse_Pct")
        .split(QLatin1Char(' '));
}

QList<Layout> abbrevLayouts() {
    QStringList sr28 = sr21AbbrevFields();
    sr28.insert(sr28.indexOf(QStringLiteral("Vit_K")), QStringLiteral("Vit_D_mcg"));
    sr28.insert(sr28.indexOf(QStringLiteral("Vit_K")), QStringLiteral("Vit_D_IU"));
    return {{QStringLiteral("SR21"), sr21AbbrevFields()}, {QStringLiteral("SR28"), sr28}};
}

const QStringList kFoodDesFields =
    QStringLiteral(
        "NDB_No FdGrp_Cd Long_Desc Shrt_Desc ComName ManufacName Survey Ref_desc Refuse SciName "
        "N_Factor Pro_Factor Fat_Factor CHO_Factor")
        .split(QLatin1Char(' '));
const QStringList kWeightFields =
    QStringLiteral("NDB_No Seq Amount Msre_Desc Gm_Wgt Num_Data_Pts Std_Dev")
        .split(QLatin1Char(' '));

// The USDA field of each catalogue entry 1 to 43, in catalogue order.
const QStringList kNutrientSources =
    QStringLiteral(
        "Water Energ_Kcal Protein Lipid_Tot Ash Carbohydrt Fiber_TD Sugar_Tot Calcium Iron "
        "Magnesium "
        "Phosphorus Potassium Sodium Zinc Copper Manganese Selenium Vit_C Thiamin Riboflavin "
        "Niacin "
        "Panto_Acid Vit_B6 Folate_Tot Folic_Acid Food_Folate Folate_DFE Vit_B12 Vit_A_IU Vit_A_RAE "
        "Retinol Vit_E Vit_K Alpha_Carot Beta_Carot Beta_Crypt Lycopene Lut+Zea FA_Sat FA_Mono "
        "FA_Poly Cholestrl")
        .split(QLatin1Char(' '));

struct ImportError {
    QString message;
};

// One "^"-separated, "~"-quoted record per line, CR LF line ends.
class RecordFile {
public:
    explicit RecordFile(const QString& path) : m_path(path) {}

    void load() {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            throw ImportError{QStringLiteral("%1: cannot be read").arg(fileName())};
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromLatin1(bytes); // the releases are Latin-1
        m_lines = text.split(QLatin1Char('\n'));
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
        else if (!m_lines.isEmpty())
            m_truncatedLast = true; // no line end: the file was cut short
        if (m_lines.isEmpty())
            throw ImportError{QStringLiteral("%1: the file is empty").arg(fileName())};
    }

    int lineCount() const { return int(m_lines.size()); }

    QStringList fields(int index) const {
        QString line = m_lines.at(index);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QStringList fields = line.split(QLatin1Char('^'));
        for (QString& field : fields)
            if (field.size() >= 2 && field.startsWith(QLatin1Char('~')) &&
                field.endsWith(QLatin1Char('~')))
                field = field.mid(1, field.size() - 2);
        return fields;
    }

    int fieldCount(int index) const { return int(m_lines.at(index).count(QLatin1Char('^'))) + 1; }

    void expectFields(int index, int count) const {
        const int found = fieldCount(index);
        if (found != count || (m_truncatedLast && index == lineCount() - 1))
            throw ImportError{where(index) +
                              QStringLiteral(": expected %1 fields, found %2%3")
                                  .arg(count)
                                  .arg(found)
                                  .arg(m_truncatedLast && index == lineCount() - 1
                                           ? QStringLiteral(" (the line is cut short)")
                                           : QString())};
    }

    QString where(int index) const {
        return QStringLiteral("%1 line %2").arg(fileName()).arg(index + 1);
    }
    QString fileName() const { return QFileInfo(m_path).fileName(); }

private:
    QString m_path;
    QStringList m_lines;
    bool m_truncatedLast = false;
};

QVariant numberOrNull(const RecordFile& file, int line, const QString& text, const QString& field) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant(); // unknown value
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // toDouble also reads "inf" and "nan", which are no measured value.
    if (!ok || !std::isfinite(value))
        throw ImportError{file.where(line) +
                          QStringLiteral(": %1 is not a number: %2").arg(field, trimmed)};
    return value;
}

// A refused row (such as a repeated food number) names the line it came from.
void run(SqlQuery& q, const RecordFile& file, int line) {
    if (!q.exec())
        throw ImportError{file.where(line) + QStringLiteral(": %1").arg(q.error())};
}

UsdaImportResult importFiles(const QString& sourceDir, SqlDatabase& db, const QString& release) {
    UsdaImportResult result;
    const QDir dir(sourceDir);
    RecordFile abbrev(dir.filePath(QStringLiteral("ABBREV.txt")));
    RecordFile foodDes(dir.filePath(QStringLiteral("FOOD_DES.txt")));
    RecordFile weight(dir.filePath(QStringLiteral("WEIGHT.txt")));
    abbrev.load();
    foodDes.load();
    weight.load();

    Layout layout;
    for (const Layout& candidate : abbrevLayouts())
        if (candidate.fields.size() == abbrev.fieldCount(0))
            layout = candidate;
    if (layout.name.isEmpty())
        throw ImportError{
            abbrev.where(0) +
            QStringLiteral(": unknown layout with %1 fields (known: SR21 with 51, SR28 with 53)")
                .arg(abbrev.fieldCount(0))};
    result.layout = layout.name;

    QHash<QString, QString> longDescriptions;
    const int descNo = int(kFoodDesFields.indexOf(QStringLiteral("NDB_No")));
    const int descText = int(kFoodDesFields.indexOf(QStringLiteral("Long_Desc")));
    for (int line = 0; line < foodDes.lineCount(); ++line) {
        foodDes.expectFields(line, int(kFoodDesFields.size()));
        const QStringList f = foodDes.fields(line);
        longDescriptions.insert(f.at(descNo).trimmed(), f.at(descText));
    }

    QList<int> nutrientAt;
    for (const QString& source : kNutrientSources)
        nutrientAt << int(layout.fields.indexOf(source));
    const int abbrevNo = int(layout.fields.indexOf(QStringLiteral("NDB_No")));
    const int abbrevShort = int(layout.fields.indexOf(QStringLiteral("Shrt_Desc")));

    const QStringList columns = Nutrient_Fields(USDA_Nutrient_Count);
    QStringList quotedColumns;
    QStringList marks;
    for (const QString& column : columns) {
        quotedColumns << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QString insertUsda =
        QStringLiteral("INSERT INTO T_USDA (NDB_No, %1) VALUES (?, %2)")
            .arg(quotedColumns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));

    for (int line = 0; line < abbrev.lineCount(); ++line) {
        abbrev.expectFields(line, int(layout.fields.size()));
        const QStringList f = abbrev.fields(line);
        const QString ndbNo = f.at(abbrevNo).trimmed();
        if (ndbNo.isEmpty())
            throw ImportError{abbrev.where(line) + QStringLiteral(": the food has no NDB_No")};
        const QString description = longDescriptions.value(ndbNo, f.at(abbrevShort));
        run(db.query(QStringLiteral(
                         "INSERT INTO T_DESC (NDB_No, Long_Desc, Long_Desc_KEY) VALUES (?, ?, ?)"))
                .bind(1, ndbNo)
                .bind(2, description)
                .bind(3, Fold_Key(description)),
            abbrev, line);
        SqlQuery q = db.query(insertUsda);
        q.bind(1, ndbNo);
        for (int n = 0; n < nutrientAt.size(); ++n)
            q.bind(n + 2,
                   numberOrNull(abbrev, line, f.at(nutrientAt.at(n)), kNutrientSources.at(n)));
        run(q, abbrev, line);
        ++result.foods;
    }

    const int wNo = int(kWeightFields.indexOf(QStringLiteral("NDB_No")));
    const int wSeq = int(kWeightFields.indexOf(QStringLiteral("Seq")));
    const int wAmount = int(kWeightFields.indexOf(QStringLiteral("Amount")));
    const int wMeasure = int(kWeightFields.indexOf(QStringLiteral("Msre_Desc")));
    const int wGrams = int(kWeightFields.indexOf(QStringLiteral("Gm_Wgt")));
    for (int line = 0; line < weight.lineCount(); ++line) {
        weight.expectFields(line, int(kWeightFields.size()));
        const QStringList f = weight.fields(line);
        run(db.query(QStringLiteral("INSERT INTO T_WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt)"
                                    " VALUES (?, ?, ?, ?, ?)"))
                .bind(1, f.at(wNo).trimmed())
                .bind(2, numberOrNull(weight, line, f.at(wSeq), QStringLiteral("Seq")))
                .bind(3, numberOrNull(weight, line, f.at(wAmount), QStringLiteral("Amount")))
                .bind(4, f.at(wMeasure))
                .bind(5, numberOrNull(weight, line, f.at(wGrams), QStringLiteral("Gm_Wgt"))),
            weight, line);
        ++result.weights;
    }

    SqlQuery version = db.query(QStringLiteral("INSERT INTO T_VERSION (VERSION) VALUES (?)"));
    version.bind(1, release.isEmpty() ? layout.name : release);
    if (!version.exec())
        throw ImportError{QStringLiteral("database: %1").arg(version.error())};
    result.ok = true;
    return result;
}

} // namespace

namespace UsdaImport {

UsdaImportResult build(const QString& sourceDir, const QString& targetFile, const QString& password,
                       const QString& release) {
    const QString partFile = targetFile + QStringLiteral(".part");
    QFile::remove(partFile);
    UsdaImportResult result;
    {
        SqlDatabase db;
        const QByteArray keyText =
            New_File_Key_Text(QFileInfo(targetFile).absolutePath(), password);
        if (!db.openWithKey(partFile, keyText, SqlDatabase::OpenMode::CreateFile)) {
            result.error =
                QStringLiteral("%1: cannot be created: %2").arg(partFile, db.lastError());
            return result;
        }
        QString error;
        if (!Schema::migrate(db, DbKind::Usda, &error)) {
            result.error = QStringLiteral("database: %1").arg(error);
        } else {
            try {
                SqlTransaction transaction(db);
                result = importFiles(sourceDir, db, release);
                if (!transaction.commit())
                    throw ImportError{QStringLiteral("database: %1").arg(db.lastError())};
            } catch (const ImportError& failure) {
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
            result.error = QStringLiteral("%1: cannot be written").arg(targetFile);
        }
    }
    if (!result.ok)
        QFile::remove(partFile);
    return result;
}

} // namespace UsdaImport
