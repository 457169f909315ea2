/*
 * Reads a folder of USDA text files and hands out one complete food at a time. ABBREV.txt leads:
 * each of its lines becomes a food with its nutrients, while the long description and the
 * household weights are fetched from FOOD_DES.txt and WEIGHT.txt by NDB_No through KeyedRows. The
 * layout of ABBREV.txt must be known first, since columns are found by name in it. Faults are
 * thrown as RowReadError from any depth and become a false result and a message in read.
 */
#include "usda/sr_abbrev_source.h"

#include "data/db_names.h"
#include "usda/keyed_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <cmath>

namespace {

// Fields are listed in column order, so a name's index in the list is its column in the file.
struct Layout {
    QString name;
    QStringList fields;
};

// All 51 columns must stand here, even those no nutrient is taken from, such as Choline_Tot:
// leaving one out would shift every column after it and break the recognition by count.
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

// Layouts are told apart by their field count alone, so no two may have the same number of fields.
QList<Layout> abbrevLayouts() {
    QStringList sr28 = sr21AbbrevFields();
    // Both inserts go directly before Vit_K, which gives Vit_E, Vit_D_mcg, Vit_D_IU, Vit_K. Vit_K
    // moves from index 41 to 43, and the count from 51 to 53.
    sr28.insert(sr28.indexOf(QStringLiteral("Vit_K")), QStringLiteral("Vit_D_mcg"));
    sr28.insert(sr28.indexOf(QStringLiteral("Vit_K")), QStringLiteral("Vit_D_IU"));
    return {{QStringLiteral("SR21"), sr21AbbrevFields()}, {QStringLiteral("SR28"), sr28}};
}

// The size of this list, 14, is also the field count demanded of each line of FOOD_DES.txt; the 7
// weight fields serve WEIGHT.txt the same way.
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

// One "^"-separated, "~"-quoted record per line, CR LF line ends, read a
// line at a time.
class RecordStream : public RowReader {
public:
    // expectedFields 0 takes any count (the first line of ABBREV.txt, read
    // to learn the layout).
    RecordStream(const QString& path, int expectedFields)
        : m_file(path), m_expected(expectedFields) {
        // Opening in the constructor means that merely making a reader proves the file is there,
        // readable and not empty.
        if (!m_file.open(QIODevice::ReadOnly))
            throw RowReadError{QStringLiteral("%1: cannot be read").arg(fileName())};
        if (m_file.size() == 0)
            throw RowReadError{QStringLiteral("%1: the file is empty").arg(fileName())};
    }

    bool next() override {
        // Only the end of the file gives an empty array here: a blank line still holds its line
        // end and goes on to the field count check.
        QByteArray bytes = m_file.readLine();
        if (bytes.isEmpty())
            return false;
        ++m_line;
        const bool cutShort = !bytes.endsWith('\n'); // no line end: the file was cut short
        if (!cutShort)
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // Empty fields are kept by split, so "^^" still holds its column. The caret splits inside
        // quotes as well.
        m_fields = QString::fromLatin1(bytes).split(QLatin1Char('^')); // the releases are Latin-1
        const int found = int(m_fields.size());
        // A cut line is refused even when its field count is right, because its last value may
        // have lost digits.
        if ((m_expected > 0 && found != m_expected) || cutShort)
            throw RowReadError{where() + QStringLiteral(": expected %1 fields, found %2%3")
                                             .arg(m_expected)
                                             .arg(found)
                                             .arg(cutShort ? QStringLiteral(" (the line is cut short)")
                                                           : QString())};
        // "~Butter~" becomes "Butter" and "~~" an empty text. The size test leaves a lone "~" as
        // it is, since one character cannot be both quotes.
        for (QString& field : m_fields)
            if (field.size() >= 2 && field.startsWith(QLatin1Char('~')) &&
                field.endsWith(QLatin1Char('~')))
                field = field.mid(1, field.size() - 2);
        return true;
    }
    int fieldCount() const override { return int(m_fields.size()); }
    QString field(int column) const override { return m_fields.at(column); }
    QString where() const override {
        return QStringLiteral("%1 line %2").arg(fileName()).arg(m_line);
    }
    qint64 bytesRead() const override { return m_file.pos(); }
    qint64 fileSize() const override { return m_file.size(); }
    QString fileName() const { return QFileInfo(m_file.fileName()).fileName(); }

private:
    QFile m_file;
    int m_expected;
    int m_line = 0;
    QStringList m_fields;
};

// Each call opens the file afresh from its start, so the same factory serves the order check and
// then the real read.
RowReaderFactory recordFile(const QString& path, int fields) {
    return [path, fields]() -> std::unique_ptr<RowReader> {
        return std::make_unique<RecordStream>(path, fields);
    };
}

// A blank field becomes a null value, which stays distinct from a measured "0". Other text that is
// no number stops the read with the field and its place in the message.
QVariant numberOrNull(const QString& text, const QString& field, const QString& where) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant(); // unknown value
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // toDouble also reads "inf" and "nan", which are no measured value.
    if (!ok || !std::isfinite(value))
        throw RowReadError{where + QStringLiteral(": %1 is not a number: %2").arg(field, trimmed)};
    return value;
}

} // namespace

// Foods passed to the handler before a fault are not taken back, so on false the caller has to
// deal with a partial read. The error text is written only on failure.
bool SrAbbrevSource::read(const UsdaReadHandlers& handlers, QString* error) {
    try {
        readAll(handlers);
        return true;
    } catch (const RowReadError& failure) {
        *error = failure.message;
        return false;
    }
}

void SrAbbrevSource::readAll(const UsdaReadHandlers& handlers) {
    const QDir dir(m_folder);
    const QString abbrevPath = dir.filePath(QStringLiteral("ABBREV.txt"));
    const RowReaderFactory foodDesFile =
        recordFile(dir.filePath(QStringLiteral("FOOD_DES.txt")), int(kFoodDesFields.size()));
    const RowReaderFactory weightFile =
        recordFile(dir.filePath(QStringLiteral("WEIGHT.txt")), int(kWeightFields.size()));
    foodDesFile(); // each file is there before anything is read
    weightFile();

    Layout layout;
    {
        // Expected count 0 accepts the first line whatever its width; the block closes this reader
        // before the file is opened again with the count now known.
        RecordStream first(abbrevPath, 0);
        if (first.next())
            for (const Layout& candidate : abbrevLayouts())
                if (candidate.fields.size() == first.fieldCount())
                    layout = candidate;
        if (layout.name.isEmpty())
            throw RowReadError{
                QStringLiteral("ABBREV.txt line 1: unknown layout with %1 fields (known: SR21 "
                               "with 51, SR28 with 53)")
                    .arg(first.fieldCount())};
    }
    m_layout = layout.name;
    const RowReaderFactory abbrevFile = recordFile(abbrevPath, int(layout.fields.size()));

    const int abbrevNo = int(layout.fields.indexOf(DbNames::kNdbNo));
    const int abbrevShort = int(layout.fields.indexOf(QStringLiteral("Shrt_Desc")));
    const int descNo = int(kFoodDesFields.indexOf(DbNames::kNdbNo));
    const int wNo = int(kWeightFields.indexOf(DbNames::kNdbNo));
    // The releases are in NDB_No order and read side by side; files in any
    // other order are spilled to a temporary table first.
    const bool foodsInOrder = keysAscending(abbrevFile, abbrevNo, true);
    // Side files may repeat a key, as a food can have several weights, so 01001, 01001, 01002
    // passes. The foods must rise strictly: a repeated food would find its rows already used up.
    // When the foods are out of order, the side files are spilled even if sorted themselves,
    // because take is asked in the foods' order.
    const auto orderOf = [&](const RowReaderFactory& open, int key) {
        return foodsInOrder && keysAscending(open, key, false) ? KeyedRows::Order::Sorted
                                                               : KeyedRows::Order::Unsorted;
    };
    KeyedRows descriptions(foodDesFile, descNo,
                           {int(kFoodDesFields.indexOf(DbNames::kLongDesc))},
                           orderOf(foodDesFile, descNo));
    // The order of these columns fixes the meaning of fields.at(0) to fields.at(3) where the
    // weights are built.
    KeyedRows weights(weightFile, wNo,
                      {int(kWeightFields.indexOf(DbNames::kWeightSeq)),
                       int(kWeightFields.indexOf(DbNames::kWeightAmount)),
                       int(kWeightFields.indexOf(DbNames::kWeightMsreDesc)),
                       int(kWeightFields.indexOf(DbNames::kWeightGmWgt))},
                      orderOf(weightFile, wNo));

    // Maps each nutrient's position to its column in the layout found, so Vit_K is read from index
    // 41 in SR21 and 43 in SR28.
    QList<int> nutrientAt;
    for (const QString& source : kNutrientSources)
        nutrientAt << int(layout.fields.indexOf(source));
    const std::unique_ptr<RowReader> abbrev = abbrevFile();
    UsdaProgress progress(handlers);
    qint64 rows = 0;
    while (abbrev->next()) {
        ++rows;
        // The position comes from ABBREV.txt alone, while the row count takes in all three files.
        progress.update(abbrev->bytesRead(), abbrev->fileSize(),
                        rows + descriptions.rowsRead() + weights.rowsRead());
        UsdaFood food;
        // Trimmed because KeyedRows trims its keys too; padding would defeat the exact match on
        // spilled rows.
        food.ndbNo = abbrev->field(abbrevNo).trimmed();
        food.origin = abbrev->where();
        if (food.ndbNo.isEmpty())
            throw RowReadError{food.origin + QStringLiteral(": the food has no NDB_No")};
        // If several descriptions share the number, the first in the file wins; if there is none,
        // the short description from ABBREV.txt stands in.
        const QList<KeyedRow> longDescription = descriptions.take(food.ndbNo);
        food.description = longDescription.isEmpty() ? abbrev->field(abbrevShort)
                                                     : longDescription.first().fields.first();
        // Slot n holds catalogue entry n + 1, so Water, entry 1, goes to values[0].
        for (int n = 0; n < nutrientAt.size(); ++n)
            food.values[size_t(n)] =
                numberOrNull(abbrev->field(nutrientAt.at(n)), kNutrientSources.at(n), food.origin);
        // The weight's own origin is passed on, so a bad number is reported at its line in
        // WEIGHT.txt and not at the food's.
        for (const KeyedRow& row : weights.take(food.ndbNo))
            food.weights.append(UsdaWeight{
                numberOrNull(row.fields.at(0), DbNames::kWeightSeq, row.origin),
                numberOrNull(row.fields.at(1), DbNames::kWeightAmount, row.origin),
                row.fields.at(2),
                numberOrNull(row.fields.at(3), DbNames::kWeightGmWgt, row.origin), row.origin});
        handlers.food(food);
    }
    // Rows of the side files that belong to no food after the last one asked for are not in this
    // total, since take never reached or returned them.
    progress.finish(rows + descriptions.rowsRead() + weights.rowsRead());
}
