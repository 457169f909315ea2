/*
 * Joins six CSV tables from one folder into a list of foods with nutrient values and a flat list
 * of household weights. All tables are loaded and their headers checked before a row is
 * interpreted. The passes then build on each other's hashes: legacy rows map an FDC id to an NDB
 * number, food rows map it to an index in m_foods, and nutrient rows map a nutrient id to a value
 * column. A bad cell throws ReadError, which read() turns into its error text and a false result.
 */
#include "usda/fdc_legacy_source.h"

#include "text/csv_table.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace {

// The SR nutrient number of each catalogue entry 1 to 43, in catalogue
// order (as the SR21 documentation numbers them).
constexpr int kSrNumbers[kUsdaNutrientCount] = {
    255, 208, 203, 204, 207, 205, 291, 269, 301, 303, 304, 305, 306, 307, 309,
    312, 315, 317, 401, 404, 405, 406, 410, 415, 417, 431, 432, 435, 418, 318,
    320, 319, 323, 430, 322, 321, 334, 337, 338, 606, 645, 646, 601};

// SR keeps Long_Desc to 200 characters.
constexpr int kDescriptionLength = 200;

// Carries a message out of the nested loops and helpers; read() catches it, so it doesn't reach
// the caller.
struct ReadError {
    QString message;
};

// A measured value of the named column: empty is unknown; anything else a
// finite number of at least 0.
QVariant namedAmountOrNull(const CsvTable& table, int row, const QString& name) {
    const QString text = table.field(row, table.column(name)).trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        throw ReadError{table.where(row) +
                        QStringLiteral(": %1 is not a number of at least 0: %2").arg(name, text)};
    return value;
}

// The SR number of a nutrient row ("255", or "255.0" as some files write it).
int srNumber(const QString& text) {
    // Going through double lets "255.0" give 255, while a fraction such as "269.3", a blank or a
    // word gives -1, which matches no entry of kSrNumbers.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Nutrient numbers are small; anything outside int is no number of ours
    // (and converting it would be undefined).
    return ok && value == std::floor(value) && value >= 0 && value <= 1e6 ? int(value) : -1;
}

} // namespace

// read() spells the same six names again, so a change here must be made there too.
QStringList FdcLegacySource::fileNames() {
    return {QStringLiteral("food.csv"),         QStringLiteral("sr_legacy_food.csv"),
            QStringLiteral("nutrient.csv"),     QStringLiteral("food_nutrient.csv"),
            QStringLiteral("food_portion.csv"), QStringLiteral("measure_unit.csv")};
}

QString FdcLegacySource::releaseName() const {
    // Without a date, as before read() or when the kept foods have none, the layout name stands
    // alone with no trailing space.
    return m_published.isEmpty() ? layoutName() : layoutName() + QLatin1Char(' ') + m_published;
}

// Headers are checked only once the file has loaded, so error describes the first step that
// failed.
bool FdcLegacySource::load(CsvTable& table, const QString& name, const QStringList& columns,
                           QString* error) {
    return table.load(QDir(m_folder).filePath(name), error) && table.requireColumns(columns, error);
}

// Appends to m_foods and m_weights without clearing them, so call it once per object, and use the
// lists only after it returns true.
bool FdcLegacySource::read(QString* error) {
    CsvTable food, legacy, nutrient, foodNutrient, portion, unit;
    // The chain stops at the first file that fails, before any member has changed.
    if (!load(food, QStringLiteral("food.csv"),
              {QStringLiteral("fdc_id"), QStringLiteral("description"),
               QStringLiteral("publication_date")},
              error) ||
        !load(legacy, QStringLiteral("sr_legacy_food.csv"),
              {QStringLiteral("fdc_id"), QStringLiteral("NDB_number")}, error) ||
        !load(nutrient, QStringLiteral("nutrient.csv"),
              {QStringLiteral("id"), QStringLiteral("nutrient_nbr")}, error) ||
        !load(foodNutrient, QStringLiteral("food_nutrient.csv"),
              {QStringLiteral("fdc_id"), QStringLiteral("nutrient_id"), QStringLiteral("amount")},
              error) ||
        !load(portion, QStringLiteral("food_portion.csv"),
              {QStringLiteral("fdc_id"), QStringLiteral("seq_num"), QStringLiteral("amount"),
               QStringLiteral("measure_unit_id"), QStringLiteral("portion_description"),
               QStringLiteral("modifier"), QStringLiteral("gram_weight")},
              error) ||
        !load(unit, QStringLiteral("measure_unit.csv"),
              {QStringLiteral("id"), QStringLiteral("name")}, error))
        return false;
    try {
        // Foods by their NDB number, kept as SR keeps it: five digits.
        static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,5}$"));
        QHash<QString, QString> ndbOfFdc;
        QHash<QString, int> lineOfNdb;
        for (int row = 0; row < legacy.rowCount(); ++row) {
            const QString number = legacy.field(row, legacy.column("NDB_number")).trimmed();
            if (!wholeNumber.match(number).hasMatch())
                throw ReadError{legacy.where(row) +
                                QStringLiteral(": NDB_number is not a whole number of at most "
                                               "five digits: %1")
                                    .arg(number)};
            // Padding comes before the duplicate test, so "1001" and "01001" both become "01001"
            // and count as the same number.
            const QString ndbNo = number.rightJustified(5, QLatin1Char('0'));
            if (lineOfNdb.contains(ndbNo))
                throw ReadError{
                    legacy.where(row) +
                    QStringLiteral(": NDB number %1 is given to a second food").arg(ndbNo)};
            lineOfNdb.insert(ndbNo, row);
            ndbOfFdc.insert(legacy.field(row, legacy.column("fdc_id")).trimmed(), ndbNo);
        }

        QHash<QString, int> foodOfFdc;
        for (int row = 0; row < food.rowCount(); ++row) {
            const QString fdcId = food.field(row, food.column("fdc_id")).trimmed();
            const QString ndbNo = ndbOfFdc.value(fdcId);
            // A stored number is always five characters long, so an empty one can only mean that
            // the id has no legacy row.
            if (ndbNo.isEmpty())
                continue; // a food of another FDC data type
            UsdaFood item;
            item.ndbNo = ndbNo;
            item.description = food.field(row, food.column("description")).left(kDescriptionLength);
            item.origin = food.where(row);
            // The size before the append is the index the food is about to get. An index stays
            // valid when the list grows and moves its items, which a pointer would not.
            foodOfFdc.insert(fdcId, int(m_foods.size()));
            m_foods.append(std::move(item));
            // Dates are compared as text, which finds the latest as long as they are written year
            // first with padded months and days.
            m_published =
                qMax(m_published, food.field(row, food.column("publication_date")).trimmed());
        }

        // Our column of each FDC nutrient id; the others are not kept.
        QHash<int, int> srNumberColumn;
        // Turns the table around: 208 is the second catalogue entry, so it maps to column 1,
        // counted from 0.
        for (int column = 0; column < kUsdaNutrientCount; ++column)
            srNumberColumn.insert(kSrNumbers[column], column);
        QHash<QString, int> columnOfNutrient;
        for (int row = 0; row < nutrient.rowCount(); ++row) {
            const int number = srNumber(nutrient.field(row, nutrient.column("nutrient_nbr")));
            if (srNumberColumn.contains(number))
                columnOfNutrient.insert(nutrient.field(row, nutrient.column("id")).trimmed(),
                                        srNumberColumn.value(number));
        }
        const int valueFdc = foodNutrient.column("fdc_id");
        const int valueNutrient = foodNutrient.column("nutrient_id");
        for (int row = 0; row < foodNutrient.rowCount(); ++row) {
            // Inside this loop food is an iterator into foodOfFdc and hides the table of that
            // name.
            const auto food = foodOfFdc.constFind(foodNutrient.field(row, valueFdc).trimmed());
            const auto column =
                columnOfNutrient.constFind(foodNutrient.field(row, valueNutrient).trimmed());
            if (food == foodOfFdc.cend() || column == columnOfNutrient.cend())
                continue; // not an SR food, or a nutrient we do not keep
            // Only amounts that are kept get checked, so a bad number in a skipped row does not
            // stop the read. If a food repeats a nutrient, the last row wins.
            m_foods[*food].values[size_t(*column)] =
                namedAmountOrNull(foodNutrient, row, QStringLiteral("amount"));
        }

        QHash<QString, QString> unitName;
        for (int row = 0; row < unit.rowCount(); ++row)
            unitName.insert(unit.field(row, unit.column("id")).trimmed(),
                            unit.field(row, unit.column("name")).trimmed());
        for (int row = 0; row < portion.rowCount(); ++row) {
            // The lookup uses ndbOfFdc rather than foodOfFdc, so a portion needs only a legacy row
            // to be kept.
            const QString ndbNo =
                ndbOfFdc.value(portion.field(row, portion.column("fdc_id")).trimmed());
            if (ndbNo.isEmpty())
                continue;
            // The unit as a person reads it: the modifier ("cup"), else the
            // unit's name (none for "undetermined"), with the portion's own
            // words where given ("cup, chopped").
            QString measure = portion.field(row, portion.column("modifier")).trimmed();
            // An unknown unit id gives an empty name, which leaves the measure empty just as
            // "undetermined" does.
            const QString unitOfRow =
                unitName.value(portion.field(row, portion.column("measure_unit_id")).trimmed());
            if (measure.isEmpty() && unitOfRow != QLatin1String("undetermined"))
                measure = unitOfRow;
            const QString description =
                portion.field(row, portion.column("portion_description")).trimmed();
            // With no modifier and an undetermined unit, the description "1 slice" becomes the
            // whole measure, without a leading comma.
            if (!description.isEmpty())
                measure =
                    measure.isEmpty() ? description : measure + QStringLiteral(", ") + description;
            // Braces evaluate their items left to right, so a row with several bad numbers reports
            // seq_num first, then amount, then gram_weight.
            m_weights.append(
                UsdaWeight{ndbNo, namedAmountOrNull(portion, row, QStringLiteral("seq_num")),
                           namedAmountOrNull(portion, row, QStringLiteral("amount")), measure,
                           namedAmountOrNull(portion, row, QStringLiteral("gram_weight")),
                           portion.where(row)});
        }
    } catch (const ReadError& failure) {
        *error = failure.message;
        return false;
    }
    return true;
}
