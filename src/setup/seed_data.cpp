/*
 * Fills newly made databases with their starting rows. seedMain writes the measuring units, with a
 * conversion factor for each ordered pair within mass and within volume; seedCust writes the
 * settings row and the nutrient names. Each works in one transaction, so a failure on the way
 * leaves none of its rows behind.
 */
#include "setup/seed_data.h"

#include "data/cust_settings.h"
#include "data/folded_keys.h"
#include "data/number_text.h"
#include "data/sql_database.h"
#include "nutrition/nutrient_catalogue.h"
#include "nutrition/nutrient_selection.h"

namespace {

struct Unit {
    const char* name;
    // Only ratios within one table are used, so mass and volume can each have a base of their own.
    double inBase; // grams for mass, teaspoons for volume
    bool myList;
};

constexpr double kGramsPerOunce = 28.349523125;
constexpr double kMillilitresPerTeaspoon = 4.92892159375;

const Unit kMassUnits[] = {
    {"gram", 1, true},
    {"kilogram", 1000, false},
    {"milligram", 0.001, false},
    {"ounce", kGramsPerOunce, true},
    {"pound", 16 * kGramsPerOunce, true},
};

// US customary volumes are whole teaspoons, so their factors come out exact.
const Unit kVolumeUnits[] = {
    {"tsp", 1, true},
    {"tbsp", 3, true},
    {"fl oz", 6, false},
    {"cup", 48, true},
    {"pint", 96, false},
    {"quart", 192, false},
    {"gallon", 768, false},
    {"ml", 1 / kMillilitresPerTeaspoon, false},
    {"liter", 1000 / kMillilitresPerTeaspoon, false},
    {"pinch", 1.0 / 16, false},
    {"dash", 1.0 / 8, false},
};

// These have no common base, so they are stored without conversions.
const char* const kCountUnits[] = {"each", "slice", "clove", "can", "package", "stick", "serving"};

bool insertMeasurement(SqlDatabase& db, const QString& name, bool myList, qint64& id,
                       QString* error) {
    SqlQuery q = db.query(QStringLiteral(
        "INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY, MEAS_MY_LIST) VALUES (?, ?, ?)"));
    q.bind(1, name).bind(2, foldKey(name)).bind(3, myList ? 1 : 0);
    if (!q.exec()) {
        if (error)
            *error = q.error();
        return false;
    }
    // Read at once, before another insert on this connection replaces it.
    id = db.lastInsertRowId();
    return true;
}

// N comes from the array itself, so ids always fits. All units are inserted first because the
// conversions refer to their ids; N units then give N * (N - 1) rows, 20 for the five masses.
template <size_t N> bool seedGroup(SqlDatabase& db, const Unit (&units)[N], QString* error) {
    qint64 ids[N];
    for (size_t i = 0; i < N; ++i)
        if (!insertMeasurement(db, QString::fromLatin1(units[i].name), units[i].myList, ids[i],
                               error))
            return false;
    for (size_t from = 0; from < N; ++from) {
        for (size_t to = 0; to < N; ++to) {
            if (from == to)
                continue;
            // Stored as the 15-digit figure a person would write.
            const double factor =
                plainNumberText(units[from].inBase / units[to].inBase).toDouble();
            // The source unit is stored by id, the target by name. From cup to tbsp the factor is
            // 48 / 3 = 16, and back it is 0.0625.
            SqlQuery q = db.query(QStringLiteral(
                "INSERT INTO T_Meas_Conv (MEAS_CONV_MEAS_ID, MEAS_CONV_MEAS, MEAS_CONV_FACTOR)"
                " VALUES (?, ?, ?)"));
            q.bind(1, ids[from]).bind(2, QString::fromLatin1(units[to].name)).bind(3, factor);
            if (!q.exec()) {
                if (error)
                    *error = q.error();
                return false;
            }
        }
    }
    return true;
}

} // namespace

namespace SeedData {

bool seedMain(SqlDatabase& db, QString* error) {
    SqlTransaction transaction(db);
    if (!seedGroup(db, kMassUnits, error) || !seedGroup(db, kVolumeUnits, error))
        return false;
    for (const char* name : kCountUnits) {
        // The signature asks for an id, but nothing refers to it here.
        qint64 id = 0;
        if (!insertMeasurement(db, QString::fromLatin1(name), true, id, error))
            return false;
    }
    if (!transaction.commit()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    return true;
}

bool seedCust(SqlDatabase& db, const QString& usdaRelease, QString* error) {
    SqlTransaction transaction(db);
    auto widths = defaultGridWidth();
    // Just three values are bound; the rest of the row is fixed in the statement.
    SqlQuery row = db.query(QStringLiteral(
        "INSERT INTO T_CUST (CUST_N_FILTER, CUST_DECIMAL_PT, CUST_SAVE_DESKTOP, CUST_SHOW_HINT,"
        " CUST_NUM_LOGINS, CUST_CUR_VERSION, CUST_USDA_VERSION, CUST_GRID_WIDTH, CUST_IMAGE_PATH,"
        " CUST_EXPORT_PATH, CUST_LEGACY_PATH, CUST_LAST_ACCESS)"
        " VALUES (?, 2, 0, 1, 0, '1.0', ?, ?, '', '', '', '')"));
    row.bind(1, nutrientSelectionText(defaultNutrientSelection()))
        .bind(2, usdaRelease.left(CustLimits::Version))
        .bind(3, gridWidthSaveText(widths));
    bool ok = row.exec();
    // The catalogue is read from index 1, and that index is stored as NUTR_NO. The first failed
    // insert ends the loop.
    for (int n = 1; ok && n <= kNutrientCount; ++n) {
        SqlQuery name = db.query(QStringLiteral("INSERT INTO T_NUTR_NAMES (NUTR_NO, NUTR_NAME, "
                                                "NUTR_UNITS, NUTR_FIELD) VALUES (?, ?, ?, ?)"));
        name.bind(1, n)
            .bind(2, Nutrient_Catalogue[n].Nutr_Name)
            .bind(3, Nutrient_Catalogue[n].Nutr_Units)
            .bind(4, Nutrient_Catalogue[n].Nutr_Field);
        ok = name.exec();
    }
    // After a failed insert the commit is not tried, and the transaction is given up on return.
    if (!ok || !transaction.commit()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    return true;
}

} // namespace SeedData
