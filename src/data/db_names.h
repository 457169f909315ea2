#pragma once

#include <QString>
#include <QStringList>

// The names of the stored tables and their columns, in one place:
// the schema, the data module and every computation spell them from here.
namespace DbNames {
inline const QString kPantry = QStringLiteral("T_Pantry");
inline const QString kRecipe = QStringLiteral("T_Recipe");
inline const QString kIngredient = QStringLiteral("T_Indg");
inline const QString kMeal = QStringLiteral("T_Meal");
inline const QString kMealChild = QStringLiteral("T_Meal_Child");
inline const QString kGroup = QStringLiteral("T_Group");
inline const QString kGroupChild = QStringLiteral("T_Group_Child");
inline const QString kMeas = QStringLiteral("T_Meas");
inline const QString kMeasConv = QStringLiteral("T_Meas_Conv");
inline const QString kCust = QStringLiteral("T_CUST");
inline const QString kDesktop = QStringLiteral("T_DESKTOP");
inline const QString kNutrNames = QStringLiteral("T_NUTR_NAMES");
inline const QString kDesc = QStringLiteral("T_DESC");
inline const QString kUsda = QStringLiteral("T_USDA");
inline const QString kWeight = QStringLiteral("T_WEIGHT");
inline const QString kVersion = QStringLiteral("T_VERSION");
// What a branded food's label says besides its nutrients, one row per food.
inline const QString kBrand = QStringLiteral("T_BRAND");

// The stored columns, by table. Each constant is the column's name in
// CamelCase; SQL texts splice these, so a renamed column changes here only.
inline const QString kPantryId = QStringLiteral("PANTRY_ID");
inline const QString kPantryName = QStringLiteral("PANTRY_NAME");
inline const QString kPantryNameKey = QStringLiteral("PANTRY_NAME_KEY");
inline const QString kPantryAmnt = QStringLiteral("PANTRY_AMNT");
inline const QString kPantryMeas = QStringLiteral("PANTRY_MEAS");
inline const QString kPantryCost = QStringLiteral("PANTRY_COST");
inline const QString kPantryCostLastTouched = QStringLiteral("PANTRY_COST_LAST_TOUCHED");
inline const QString kPantryCreateDate = QStringLiteral("PANTRY_CREATE_DATE");
inline const QString kPantryGmwtConv = QStringLiteral("PANTRY_GMWT_CONV");
inline const QString kPantryFactor = QStringLiteral("PANTRY_FACTOR");
inline const QString kPantryMemo = QStringLiteral("PANTRY_MEMO");
// The pantry's link to a USDA food (spelt in capitals, unlike the USDA tables' NDB_No).
inline const QString kPantryNdbNo = QStringLiteral("NDB_NO");
inline const QString kPantryNdbName = QStringLiteral("NDB_NAME");

inline const QString kRcpeId = QStringLiteral("RCPE_ID");
inline const QString kRcpeName = QStringLiteral("RCPE_NAME");
inline const QString kRcpeNameKey = QStringLiteral("RCPE_NAME_KEY");
inline const QString kRcpeServ = QStringLiteral("RCPE_SERV");
inline const QString kRcpeMemo = QStringLiteral("RCPE_MEMO");
inline const QString kRcpeCkbkId = QStringLiteral("RCPE_CKBK_ID");

inline const QString kIndgRcpeId = QStringLiteral("INDG_RCPE_ID");
inline const QString kIndgAmnt = QStringLiteral("INDG_AMNT");
inline const QString kIndgMeas = QStringLiteral("INDG_MEAS");
inline const QString kIndgMeasKey = QStringLiteral("INDG_MEAS_KEY");
inline const QString kIndgPantryId = QStringLiteral("INDG_PANTRY_ID");

inline const QString kMealId = QStringLiteral("MEAL_ID");
inline const QString kMealName = QStringLiteral("MEAL_NAME");
inline const QString kMealNameKey = QStringLiteral("MEAL_NAME_KEY");
inline const QString kMealMemo = QStringLiteral("MEAL_MEMO");
inline const QString kMealChildParentId = QStringLiteral("MEAL_CHILD_PARENT_ID");
inline const QString kMealChildRcpeId = QStringLiteral("MEAL_CHILD_RCPE_ID");

inline const QString kGroupId = QStringLiteral("GROUP_ID");
inline const QString kGroupName = QStringLiteral("GROUP_NAME");
inline const QString kGroupNameKey = QStringLiteral("GROUP_NAME_KEY");
inline const QString kGroupMemo = QStringLiteral("GROUP_MEMO");
inline const QString kGroupChildParentId = QStringLiteral("GROUP_CHILD_PARENT_ID");
inline const QString kGroupChildRcpeId = QStringLiteral("GROUP_CHILD_RCPE_ID");

inline const QString kMeasId = QStringLiteral("MEAS_ID");
inline const QString kMeasName = QStringLiteral("MEAS_NAME");
inline const QString kMeasNameKey = QStringLiteral("MEAS_NAME_KEY");
inline const QString kMeasMyList = QStringLiteral("MEAS_MY_LIST");
inline const QString kMeasConvMeasId = QStringLiteral("MEAS_CONV_MEAS_ID");
inline const QString kMeasConvMeas = QStringLiteral("MEAS_CONV_MEAS");
inline const QString kMeasConvFactor = QStringLiteral("MEAS_CONV_FACTOR");

inline const QString kCustNFilter = QStringLiteral("CUST_N_FILTER");
inline const QString kCustDecimalPt = QStringLiteral("CUST_DECIMAL_PT");
inline const QString kCustSaveDesktop = QStringLiteral("CUST_SAVE_DESKTOP");
inline const QString kCustShowHint = QStringLiteral("CUST_SHOW_HINT");
inline const QString kCustNumLogins = QStringLiteral("CUST_NUM_LOGINS");
inline const QString kCustCurVersion = QStringLiteral("CUST_CUR_VERSION");
inline const QString kCustUsdaVersion = QStringLiteral("CUST_USDA_VERSION");
inline const QString kCustGridWidth = QStringLiteral("CUST_GRID_WIDTH");
inline const QString kCustImagePath = QStringLiteral("CUST_IMAGE_PATH");
inline const QString kCustExportPath = QStringLiteral("CUST_EXPORT_PATH");
inline const QString kCustLegacyPath = QStringLiteral("CUST_LEGACY_PATH");
inline const QString kCustLastAccess = QStringLiteral("CUST_LAST_ACCESS");

inline const QString kDesktopFormName = QStringLiteral("DESKTOP_FORM_NAME");
inline const QString kDesktopTop = QStringLiteral("DESKTOP_TOP");
inline const QString kDesktopLeft = QStringLiteral("DESKTOP_LEFT");
inline const QString kDesktopWidth = QStringLiteral("DESKTOP_WIDTH");
inline const QString kDesktopHeight = QStringLiteral("DESKTOP_HEIGHT");

inline const QString kNutrNo = QStringLiteral("NUTR_NO");
inline const QString kNutrName = QStringLiteral("NUTR_NAME");
inline const QString kNutrUnits = QStringLiteral("NUTR_UNITS");
inline const QString kNutrField = QStringLiteral("NUTR_FIELD");

// The USDA tables keep the names of the USDA's own files.
inline const QString kNdbNo = QStringLiteral("NDB_No");
inline const QString kLongDesc = QStringLiteral("Long_Desc");
inline const QString kLongDescKey = QStringLiteral("Long_Desc_KEY");
inline const QString kWeightSeq = QStringLiteral("Seq");
inline const QString kWeightAmount = QStringLiteral("Amount");
inline const QString kWeightMsreDesc = QStringLiteral("Msre_Desc");
inline const QString kWeightGmWgt = QStringLiteral("Gm_Wgt");

inline const QString kBrandOwner = QStringLiteral("brandOwner");
inline const QString kBrandName = QStringLiteral("brandName");
inline const QString kBrandGtinUpc = QStringLiteral("gtinUpc"); // the barcode as published
inline const QString kBrandServingSize = QStringLiteral("servingSize");
inline const QString kBrandServingSizeUnit = QStringLiteral("servingSizeUnit");
inline const QString kBrandHouseholdServing = QStringLiteral("householdServing");
inline const QString kBrandCategory = QStringLiteral("foodCategory");
inline const QString kVersionValue = QStringLiteral("VERSION");

// Meals and groups are stored alike: a named row and its ordered recipe rows.
struct CollectionColumns {
    QString table;
    QString id;
    QString name;
    QString nameKey;
    QString memo;
    QString childTable;
    QString childParentId;
    QString childRcpeId;
};
inline const CollectionColumns kMealColumns{
    kMeal,     kMealId,    kMealName,          kMealNameKey,
    kMealMemo, kMealChild, kMealChildParentId, kMealChildRcpeId};
inline const CollectionColumns kGroupColumns{
    kGroup,     kGroupId,    kGroupName,          kGroupNameKey,
    kGroupMemo, kGroupChild, kGroupChildParentId, kGroupChildRcpeId};

// What a screen shows in place of the name of a row that is gone.
inline const QString kLostPantry = QStringLiteral("*** Lost Pantry Item ****");
inline const QString kLostRecipe = QStringLiteral("*** Lost Recipe ****");
inline const QString kLostMeal = QStringLiteral("*** Lost Meal ****");
inline const QString kLostGroup = QStringLiteral("*** Lost Group ****");
} // namespace DbNames

constexpr int kNutrientCount = 45;
constexpr int kUsdaNutrientCount = 43; // entries 44 and 45 exist only in the pantry

// The column whose order is the order a table's rows were posted in: the
// table's growing record key, so that lists read alike from every engine.
// Tables the schema gives no key column (the line tables and the settings
// tables) answer SQLite's own row number until they get one.
QString postingOrder(const QString& table);

// The storage column of nutrient n (1..45), the same in T_Pantry and T_USDA.
QString nutrientColumn(int number);
// The storage columns of nutrients 1..count, in catalogue order.
QStringList nutrientFields(int count = kNutrientCount);
