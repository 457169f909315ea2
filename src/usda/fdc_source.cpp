#include "usda/fdc_source.h"

#include "text/csv_stream.h"
#include "usda/keyed_rows.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <climits>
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

struct DataType {
    QString name; // as food.csv's data_type writes it
    QString file;
    QString layout;
};

const QList<DataType>& dataTypes() {
    static const QList<DataType> kTypes = {
        {QStringLiteral("sr_legacy_food"), QStringLiteral("sr_legacy_food.csv"),
         QStringLiteral("SR Legacy")},
        {QStringLiteral("foundation_food"), QStringLiteral("foundation_food.csv"),
         QStringLiteral("Foundation")},
        {QStringLiteral("branded_food"), QStringLiteral("branded_food.csv"),
         QStringLiteral("Branded")}};
    return kTypes;
}

// A measured value: empty is unknown; anything else a finite number of at
// least 0.
QVariant amountOrNull(const QString& field, const QString& name, const QString& where) {
    const QString text = field.trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        throw RowReadError{where +
                           QStringLiteral(": %1 is not a number of at least 0: %2").arg(name, text)};
    return value;
}

qint64 fdcIdOf(const CsvStream& table, int column) {
    const QString text = table.field(column).trimmed();
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id < 0)
        throw RowReadError{table.where() +
                           QStringLiteral(": fdc_id is not a whole number: %1").arg(text)};
    return id;
}

// A nutrient number in tenths: "255", "255.0" and "269.3" as 2550, 2550
// and 2693; -1 for anything that is no nutrient number.
int numberInTenths(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Nutrient numbers are small; anything outside int is no number of ours
    // (and converting it would be undefined).
    if (!ok || !(value >= 0 && value <= 1e6))
        return -1;
    const double tenths = value * 10;
    return std::fabs(tenths - std::round(tenths)) < 1e-6 ? int(std::lround(tenths)) : -1;
}

RowReaderFactory csvFile(const QString& path, const QStringList& columns) {
    return [path, columns]() -> std::unique_ptr<RowReader> {
        auto stream = std::make_unique<CsvStream>();
        stream->open(path);
        stream->requireColumns(columns);
        return stream;
    };
}

std::unique_ptr<CsvStream> openCsv(const QString& path, const QStringList& columns) {
    std::unique_ptr<RowReader> reader = csvFile(path, columns)();
    return std::unique_ptr<CsvStream>(static_cast<CsvStream*>(reader.release()));
}

// Where an FDC nutrient goes: our column, and how it ranks against other
// nutrients for the same column (0 first).
struct NutrientPlace {
    int column;
    int rank;
};

// FDC numbers a nutrient measured or computed another way than SR did
// after the SR number, and Foundation Foods mostly give only those:
// "Sugars, Total" is 269.3 beside SR's 269 ("Sugars, total including
// NLEA"), "Carbohydrate, by summation" 205.2 beside SR's 205 ("by
// difference"), and energy by Atwater's factors 958 (specific, as SR
// computed it) and 957 (general) beside 208. Each fills SR's column when
// the food gives no value under the SR number itself, in this order.
struct OtherMeasure {
    int srNumber;
    int numberInTenths;
};
constexpr OtherMeasure kOtherMeasures[] = {
    {205, 2052}, {269, 2693}, {208, 9580}, {208, 9570}};

// The place of each FDC nutrient id we keep; the others are not kept.
QHash<QString, NutrientPlace> nutrientPlaces(const QString& path) {
    QHash<int, NutrientPlace> placeOfNumber;
    for (int column = 0; column < kUsdaNutrientCount; ++column) {
        placeOfNumber.insert(kSrNumbers[column] * 10, {column, 0});
        int rank = 0;
        for (const OtherMeasure& other : kOtherMeasures)
            if (other.srNumber == kSrNumbers[column])
                placeOfNumber.insert(other.numberInTenths, {column, ++rank});
    }
    const auto nutrient = openCsv(path, {QStringLiteral("id"), QStringLiteral("nutrient_nbr")});
    const int id = nutrient->column(QStringLiteral("id"));
    const int number = nutrient->column(QStringLiteral("nutrient_nbr"));
    QHash<QString, NutrientPlace> places;
    while (nutrient->next()) {
        const auto place = placeOfNumber.constFind(numberInTenths(nutrient->field(number)));
        if (place != placeOfNumber.cend())
            places.insert(nutrient->field(id).trimmed(), *place);
    }
    return places;
}

QHash<QString, QString> unitNames(const QString& path) {
    const auto unit = openCsv(path, {QStringLiteral("id"), QStringLiteral("name")});
    QHash<QString, QString> names;
    while (unit->next())
        names.insert(unit->field(unit->column(QStringLiteral("id"))).trimmed(),
                     unit->field(unit->column(QStringLiteral("name"))).trimmed());
    return names;
}

const QStringList kPortionColumns = {
    QStringLiteral("seq_num"),   QStringLiteral("amount"),      QStringLiteral("measure_unit_id"),
    QStringLiteral("portion_description"), QStringLiteral("modifier"),
    QStringLiteral("gram_weight")};
const QStringList kBrandColumns = {
    QStringLiteral("brand_owner"),      QStringLiteral("brand_name"),
    QStringLiteral("gtin_upc"),         QStringLiteral("serving_size"),
    QStringLiteral("serving_size_unit"), QStringLiteral("household_serving_fulltext"),
    QStringLiteral("branded_food_category")};

// The unit as a person reads it: the modifier ("cup"), else the unit's
// name (none for "undetermined"), with the portion's own words where given
// ("cup, chopped").
UsdaWeight weightOf(const KeyedRow& row, const QHash<QString, QString>& unitName) {
    QString measure = row.fields.at(4).trimmed();
    const QString unit = unitName.value(row.fields.at(2).trimmed());
    if (measure.isEmpty() && unit != QLatin1String("undetermined"))
        measure = unit;
    const QString description = row.fields.at(3).trimmed();
    if (!description.isEmpty())
        measure = measure.isEmpty() ? description : measure + QStringLiteral(", ") + description;
    return UsdaWeight{amountOrNull(row.fields.at(0), QStringLiteral("seq_num"), row.origin),
                      amountOrNull(row.fields.at(1), QStringLiteral("amount"), row.origin),
                      measure,
                      amountOrNull(row.fields.at(5), QStringLiteral("gram_weight"), row.origin),
                      row.origin};
}

UsdaBrand brandOf(const KeyedRow& row) {
    UsdaBrand brand;
    brand.owner = row.fields.at(0).trimmed();
    brand.name = row.fields.at(1).trimmed();
    brand.barcode = row.fields.at(2).trimmed();
    brand.servingSize = amountOrNull(row.fields.at(3), QStringLiteral("serving_size"), row.origin);
    brand.servingSizeUnit = row.fields.at(4).trimmed();
    brand.householdServing = row.fields.at(5).trimmed();
    brand.category = row.fields.at(6).trimmed();
    return brand;
}

// A serving weighed in grams is a household weight the pantry can use.
void addServingWeight(UsdaFood& food) {
    const UsdaBrand& brand = *food.brand;
    const QString unit = brand.servingSizeUnit.toLower();
    if ((unit != QLatin1String("g") && unit != QLatin1String("grm")) ||
        brand.servingSize.isNull() || brand.servingSize.toDouble() <= 0)
        return;
    const QString measure = brand.householdServing.isEmpty()
                                ? QStringLiteral("serving")
                                : QStringLiteral("serving, ") + brand.householdServing;
    food.weights.append(UsdaWeight{int(food.weights.size()) + 1, 1.0, measure, brand.servingSize,
                                   food.origin});
}

} // namespace

QStringList FdcSource::fileNames() {
    return {QStringLiteral("food.csv"), QStringLiteral("nutrient.csv"),
            QStringLiteral("food_nutrient.csv")};
}

QStringList FdcSource::dataTypeFileNames() {
    QStringList names;
    for (const DataType& type : dataTypes())
        names << type.file;
    return names;
}

QString FdcSource::releaseName() const {
    return m_published.isEmpty() ? layoutName() : layoutName() + QLatin1Char(' ') + m_published;
}

QString FdcSource::path(const QString& name) const {
    return QDir(m_folder).filePath(name);
}

bool FdcSource::read(const UsdaReadHandlers& handlers, QString* error) {
    try {
        readAll(handlers);
        return true;
    } catch (const RowReadError& failure) {
        *error = failure.message;
        return false;
    }
}

// Foods by their NDB number, kept as SR keeps it: five digits. Foundation
// foods may lack one (required is false); SR Legacy foods never do.
QHash<qint64, int> FdcSource::ndbNumbers(const QString& fileName, bool required) const {
    static const QRegularExpression kWholeNumber(QStringLiteral("^[0-9]{1,5}$"));
    const auto table =
        openCsv(path(fileName), {QStringLiteral("fdc_id"), QStringLiteral("NDB_number")});
    const int fdcColumn = table->column(QStringLiteral("fdc_id"));
    const int ndbColumn = table->column(QStringLiteral("NDB_number"));
    QHash<qint64, int> ndbOfFdc;
    QHash<int, int> seen;
    while (table->next()) {
        const QString number = table->field(ndbColumn).trimmed();
        if (number.isEmpty() && !required)
            continue;
        if (!kWholeNumber.match(number).hasMatch())
            throw RowReadError{table->where() +
                               QStringLiteral(": NDB_number is not a whole number of at most "
                                              "five digits: %1")
                                   .arg(number)};
        const int ndb = number.toInt();
        if (seen.contains(ndb))
            throw RowReadError{table->where() +
                               QStringLiteral(": NDB number %1 is given to a second food")
                                   .arg(number.rightJustified(5, QLatin1Char('0')))};
        seen.insert(ndb, 1);
        ndbOfFdc.insert(fdcIdOf(*table, fdcColumn), ndb);
    }
    return ndbOfFdc;
}

void FdcSource::readAll(const UsdaReadHandlers& handlers) {
    QList<DataType> present;
    for (const DataType& type : dataTypes())
        if (QFileInfo::exists(path(type.file)))
            present << type;
    QStringList layouts;
    for (const DataType& type : present)
        layouts << type.layout;
    m_layout = layouts.join(QStringLiteral(" + "));
    const auto isPresent = [&](const QString& name) {
        return std::any_of(present.cbegin(), present.cend(),
                           [&](const DataType& type) { return type.name == name; });
    };
    const bool withBrands = isPresent(QStringLiteral("branded_food"));
    // Generic foods come with household portions; a Branded download has its
    // serving size instead.
    const bool withPortions = isPresent(QStringLiteral("sr_legacy_food")) ||
                              isPresent(QStringLiteral("foundation_food")) ||
                              QFileInfo::exists(path(QStringLiteral("food_portion.csv")));

    const QStringList foodColumns = {QStringLiteral("fdc_id"), QStringLiteral("data_type"),
                                     QStringLiteral("description"),
                                     QStringLiteral("publication_date")};
    auto food = openCsv(path(QStringLiteral("food.csv")), foodColumns);
    const QHash<QString, NutrientPlace> placeOfNutrient =
        nutrientPlaces(path(QStringLiteral("nutrient.csv")));
    const QHash<qint64, int> legacyNdb = isPresent(QStringLiteral("sr_legacy_food"))
                                             ? ndbNumbers(QStringLiteral("sr_legacy_food.csv"), true)
                                             : QHash<qint64, int>();
    const QHash<qint64, int> foundationNdb =
        isPresent(QStringLiteral("foundation_food"))
            ? ndbNumbers(QStringLiteral("foundation_food.csv"), false)
            : QHash<qint64, int>();
    // A Full Download holds some foods twice, as SR Legacy and as Foundation
    // Foods: the newer analysis is kept.
    QSet<int> newerAnalyses;
    for (int ndb : foundationNdb)
        newerAnalyses.insert(ndb);

    const RowReaderFactory foodFile = csvFile(path(QStringLiteral("food.csv")), foodColumns);
    const RowReaderFactory valueFile =
        csvFile(path(QStringLiteral("food_nutrient.csv")),
                {QStringLiteral("fdc_id"), QStringLiteral("nutrient_id"), QStringLiteral("amount")});
    const RowReaderFactory portionFile =
        csvFile(path(QStringLiteral("food_portion.csv")), QStringList{"fdc_id"} + kPortionColumns);
    const RowReaderFactory brandFile =
        csvFile(path(QStringLiteral("branded_food.csv")),
                {QStringLiteral("fdc_id"), QStringLiteral("brand_owner"), QStringLiteral("gtin_upc")});
    // The column numbers of one file, looked up once: absent ones read empty.
    const auto columnsOf = [](const RowReaderFactory& open, const QStringList& names) {
        const auto reader = open();
        const auto* stream = static_cast<const CsvStream*>(reader.get());
        QList<int> columns;
        for (const QString& name : names)
            columns << stream->column(name);
        return columns;
    };
    // Files in food order are read side by side with food.csv; any other
    // order is spilled to a temporary table first.
    const bool foodsInOrder = keysAscending(foodFile, food->column(QStringLiteral("fdc_id")), true);
    const auto orderOf = [&](const RowReaderFactory& open) {
        const int key = columnsOf(open, {QStringLiteral("fdc_id")}).first();
        return foodsInOrder && keysAscending(open, key, false) ? KeyedRows::Order::Sorted
                                                               : KeyedRows::Order::Unsorted;
    };
    const auto keyedRows = [&](const RowReaderFactory& open, const QStringList& names) {
        const QList<int> columns = columnsOf(open, QStringList{"fdc_id"} + names);
        return std::make_unique<KeyedRows>(open, columns.first(), columns.mid(1), orderOf(open));
    };
    const auto values =
        keyedRows(valueFile, {QStringLiteral("nutrient_id"), QStringLiteral("amount")});
    QHash<QString, QString> unitName;
    std::unique_ptr<KeyedRows> portions;
    if (withPortions) {
        unitName = unitNames(path(QStringLiteral("measure_unit.csv")));
        portions = keyedRows(portionFile, kPortionColumns);
    }
    const std::unique_ptr<KeyedRows> brands =
        withBrands ? keyedRows(brandFile, kBrandColumns) : nullptr;

    const int fdcColumn = food->column(QStringLiteral("fdc_id"));
    const int typeColumn = food->column(QStringLiteral("data_type"));
    const int descriptionColumn = food->column(QStringLiteral("description"));
    const int dateColumn = food->column(QStringLiteral("publication_date"));
    UsdaProgress progress(handlers);
    qint64 foodRows = 0;
    const auto rowsRead = [&] {
        return foodRows + values->rowsRead() + (portions ? portions->rowsRead() : 0) +
               (brands ? brands->rowsRead() : 0);
    };
    while (food->next()) {
        ++foodRows;
        progress.update(food->bytesRead(), food->fileSize(), rowsRead());
        const QString type = food->field(typeColumn).trimmed();
        if (!isPresent(type))
            continue; // a food of a data type this folder does not hold
        const qint64 fdcId = fdcIdOf(*food, fdcColumn);
        const QString fdcText = QString::number(fdcId);
        UsdaFood item;
        const QHash<qint64, int>& ndbOfFdc =
            type == QLatin1String("sr_legacy_food") ? legacyNdb : foundationNdb;
        const auto ndb = ndbOfFdc.constFind(fdcId);
        if (ndb != ndbOfFdc.cend() && &ndbOfFdc == &legacyNdb && newerAnalyses.contains(*ndb))
            continue;
        if (ndb != ndbOfFdc.cend())
            item.ndbNo = QString::number(*ndb).rightJustified(5, QLatin1Char('0'));
        else if (type == QLatin1String("sr_legacy_food"))
            continue; // not in sr_legacy_food.csv: no SR food
        else
            item.ndbNo = fdcKey(fdcId);
        item.description = food->field(descriptionColumn).trimmed();
        item.origin = food->where();
        if (brands) {
            const QList<KeyedRow> brandRows = brands->take(fdcText);
            if (!brandRows.isEmpty()) {
                item.brand = brandOf(brandRows.first());
                // The list shows the maker beside the product: "Spaghetti, BARILLA".
                const QString maker =
                    item.brand->name.isEmpty() ? item.brand->owner : item.brand->name;
                if (!maker.isEmpty())
                    item.description += QStringLiteral(", ") + maker;
            }
        }
        item.description.truncate(kDescriptionLength);
        std::array<int, kUsdaNutrientCount> rankOfValue;
        rankOfValue.fill(INT_MAX);
        for (const KeyedRow& row : values->take(fdcText)) {
            const auto place = placeOfNutrient.constFind(row.fields.at(0).trimmed());
            if (place == placeOfNutrient.cend())
                continue;
            const QVariant amount =
                amountOrNull(row.fields.at(1), QStringLiteral("amount"), row.origin);
            const size_t column = size_t(place->column);
            if (!amount.isNull() && place->rank < rankOfValue[column]) {
                item.values[column] = amount;
                rankOfValue[column] = place->rank;
            }
        }
        if (portions)
            for (const KeyedRow& row : portions->take(fdcText))
                item.weights.append(weightOf(row, unitName));
        if (item.brand)
            addServingWeight(item);
        m_published = qMax(m_published, food->field(dateColumn).trimmed());
        handlers.food(item);
    }
    progress.finish(rowsRead());
}
