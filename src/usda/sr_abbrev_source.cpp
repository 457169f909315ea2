#include "usda/sr_abbrev_source.h"

#include "data/db_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <cmath>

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

} // namespace

bool SrAbbrevSource::read(QString* error) {
    try {
        readAll();
        return true;
    } catch (const ImportError& failure) {
        *error = failure.message;
        return false;
    }
}

void SrAbbrevSource::readAll() {
    const QDir dir(m_folder);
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
    m_layout = layout.name;

    QHash<QString, QString> longDescriptions;
    const int descNo = int(kFoodDesFields.indexOf(DbNames::kNdbNo));
    const int descText = int(kFoodDesFields.indexOf(DbNames::kLongDesc));
    for (int line = 0; line < foodDes.lineCount(); ++line) {
        foodDes.expectFields(line, int(kFoodDesFields.size()));
        const QStringList f = foodDes.fields(line);
        longDescriptions.insert(f.at(descNo).trimmed(), f.at(descText));
    }

    QList<int> nutrientAt;
    for (const QString& source : kNutrientSources)
        nutrientAt << int(layout.fields.indexOf(source));
    const int abbrevNo = int(layout.fields.indexOf(DbNames::kNdbNo));
    const int abbrevShort = int(layout.fields.indexOf(QStringLiteral("Shrt_Desc")));
    m_foods.reserve(abbrev.lineCount());
    for (int line = 0; line < abbrev.lineCount(); ++line) {
        abbrev.expectFields(line, int(layout.fields.size()));
        const QStringList f = abbrev.fields(line);
        UsdaFood food;
        food.ndbNo = f.at(abbrevNo).trimmed();
        if (food.ndbNo.isEmpty())
            throw ImportError{abbrev.where(line) + QStringLiteral(": the food has no NDB_No")};
        food.description = longDescriptions.value(food.ndbNo, f.at(abbrevShort));
        for (int n = 0; n < nutrientAt.size(); ++n)
            food.values[size_t(n)] =
                numberOrNull(abbrev, line, f.at(nutrientAt.at(n)), kNutrientSources.at(n));
        food.origin = abbrev.where(line);
        m_foods.append(std::move(food));
    }

    const int wNo = int(kWeightFields.indexOf(DbNames::kNdbNo));
    const int wSeq = int(kWeightFields.indexOf(DbNames::kWeightSeq));
    const int wAmount = int(kWeightFields.indexOf(DbNames::kWeightAmount));
    const int wMeasure = int(kWeightFields.indexOf(DbNames::kWeightMsreDesc));
    const int wGrams = int(kWeightFields.indexOf(DbNames::kWeightGmWgt));
    m_weights.reserve(weight.lineCount());
    for (int line = 0; line < weight.lineCount(); ++line) {
        weight.expectFields(line, int(kWeightFields.size()));
        const QStringList f = weight.fields(line);
        m_weights.append(UsdaWeight{
            f.at(wNo).trimmed(), numberOrNull(weight, line, f.at(wSeq), DbNames::kWeightSeq),
            numberOrNull(weight, line, f.at(wAmount), DbNames::kWeightAmount), f.at(wMeasure),
            numberOrNull(weight, line, f.at(wGrams), DbNames::kWeightGmWgt), weight.where(line)});
    }
}
