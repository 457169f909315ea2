// FoodData Central SR Legacy downloads. The input holds the six CSV files in
// the reader's order, separated by a line "%%"; a file the input does not
// reach is its header alone, so that an input may aim at one file and still
// get past the others.
#include "fuzz_support.h"
#include "usda/fdc_source.h"

#include <QDir>
#include <QList>
#include <QRegularExpression>

#include <cmath>

namespace {

// Entry i here is the header of entry i in kFileNames, so the two lists must keep the same order
// and length. The size of this list also caps how many pieces an input is cut into.
const QList<QByteArray> kHeaders = {
    "fdc_id,data_type,description,food_category_id,publication_date\n",
    "fdc_id,NDB_number\n",
    "id,name,unit_name,nutrient_nbr,rank\n",
    "id,fdc_id,nutrient_id,amount\n",
    "id,fdc_id,seq_num,amount,measure_unit_id,portion_description,modifier,gram_weight\n",
    "id,name\n"};

// A null passes, as a figure that was not given. Anything else must convert to a number of zero or
// more; the finite test is what stops infinity, which would pass the comparison with zero.
bool isMeasuredOrNull(const QVariant& value) {
    if (value.isNull())
        return true;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) && number >= 0;
}

const QStringList kFileNames = {"food.csv",          "sr_legacy_food.csv", "nutrient.csv",
                                "food_nutrient.csv", "food_portion.csv",   "measure_unit.csv"};

// After a failed read only the error text is judged: foods handed over before the failure are not
// looked at.
void checkRead(const QList<UsdaFood>& foods, bool read, const QString& error) {
    using FuzzSupport::require;
    if (!read) {
        bool named = false;
        for (const QString& name : kFileNames)
            named = named || error.contains(name);
        require(named, "FDC", QStringLiteral("a refusal that names no file: \"%1\"").arg(error));
        return;
    }
    static const QRegularExpression ndbNo(QStringLiteral("^[0-9]{5}$"));
    for (const UsdaFood& food : foods) {
        require(ndbNo.match(food.ndbNo).hasMatch(), "FDC",
                QStringLiteral("NDB number \"%1\"").arg(food.ndbNo));
        require(food.description.size() <= 200, "FDC", QStringLiteral("a description over 200"));
        require(!food.origin.isEmpty(), "FDC", QStringLiteral("a food without its origin"));
        for (const QVariant& value : food.values)
            require(isMeasuredOrNull(value), "FDC",
                    QStringLiteral("value %1 of %2").arg(value.toString(), food.origin));
        for (const UsdaWeight& weight : food.weights)
            require(isMeasuredOrNull(weight.seq) && isMeasuredOrNull(weight.amount) &&
                        isMeasuredOrNull(weight.grams),
                    "FDC", QStringLiteral("a weight's number at %1").arg(weight.origin));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const QByteArray separator("\n%%\n");
    QList<QByteArray> files;
    // For "A\n%%\nB" the separator is found at 1, so the first file is the two bytes "A\n" and the
    // next search starts at 1 + 4 = 5, leaving "B". Once there are six files the loop ends, and
    // bytes after a sixth separator are dropped.
    for (qsizetype from = 0; files.size() < kHeaders.size();) {
        const qsizetype end = bytes.indexOf(separator, from);
        if (end < 0) {
            // The rest is taken even when it is empty, so an empty input gives an empty food.csv
            // and not its header.
            files << bytes.mid(from);
            break;
        }
        files << bytes.mid(from, end - from + 1); // the file keeps its last line's end
        from = end + separator.size();
    }
    const QDir folder(FuzzSupport::scratchFolder());
    const QStringList& names = kFileNames;
    // All six files are rewritten for each input, so nothing of the previous input is left in the
    // shared folder.
    for (qsizetype i = 0; i < names.size(); ++i)
        FuzzSupport::writeFile(folder.filePath(names[i]), i < files.size() ? files[i] : kHeaders[i]);
    FdcSource source(folder.path());
    QList<UsdaFood> foods;
    UsdaReadHandlers handlers;
    handlers.food = [&foods](const UsdaFood& food) { foods.append(food); };
    QString error;
    const bool read = source.read(handlers, &error);
    checkRead(foods, read, error);
    return 0;
}
