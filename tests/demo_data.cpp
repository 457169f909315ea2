// Fills a data folder made by `norvane-db create` with a small kitchen's
// data for screenshots and trials: pantry items tied to USDA foods (their
// values read through the gram conversion, as the pantry editor does),
// three recipes, a meal and a group.
#include "data/tmdb.h"
#include "meals/recipe_collection.h"
#include "pantry/gram_conversion.h"
#include "pantry/pantry_item.h"
#include "recipes/recipe_store.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// The name is also the key by which the recipe lines find the item. ndbNo is text because the
// leading zero of "01001" is part of the number.
struct DemoItem {
    const char* name;
    const char* meas;
    double cost;
    const char* ndbNo;
    double gramsPerMeasure;
};

// Costs are a small kitchen's 2026 prices per measure.
const DemoItem kPantry[] = {
    {"Flour", "cup", 0.35, "20081", 125},         {"Sugar", "cup", 0.50, "19335", 200},
    {"Butter", "tbsp", 0.12, "01001", 14.2},      {"Eggs", "each", 0.25, "01123", 50},
    {"Milk", "cup", 0.30, "01077", 244},          {"Salt", "tsp", 0.01, "02047", 6},
    {"Baking powder", "tsp", 0.05, "18369", 4.6}, {"Chicken breast", "pound", 3.99, "05062", 453.6},
    {"Rice", "cup", 0.40, "20444", 185},          {"Olive oil", "tbsp", 0.20, "04053", 13.5},
    {"Onion", "each", 0.45, "11282", 110},        {"Carrots", "each", 0.15, "11124", 61},
    {"Tomatoes", "each", 0.60, "11529", 123},
};

// The third entry of a line must be spelled as in kPantry, since addRecipe() looks up the pantry
// id by it.
struct DemoRecipe {
    const char* name;
    const char* servings;
    QList<QStringList> lines; // amount, measure, pantry item
};

// The number is bound as text, so its leading zeros take part in the comparison.
QString ndbName(TMDB& mdb, const QString& ndbNo) {
    return mdb.ADO_USDA
        .scalar(QStringLiteral("SELECT Long_Desc FROM T_DESC WHERE NDB_No = ?"), {ndbNo})
        .toString();
}

// Stops at the first item that cannot be saved and leaves the reason in error; the items after it
// are not tried.
bool addPantry(TMDB& mdb, QString* error) {
    for (const DemoItem& demo : kPantry) {
        PantryItem item;
        item.name = QString::fromUtf8(demo.name);
        item.meas = QString::fromUtf8(demo.meas);
        item.costText = QString::number(demo.cost);
        item.ndbNo = QString::fromUtf8(demo.ndbNo);
        item.ndbName = ndbName(mdb, item.ndbNo);
        // USDA values are per 100 g, so a cup of flour at 125 g gets the factor 1.25 and a
        // tablespoon of butter at 14.2 g gets 0.142.
        const double factor = demo.gramsPerMeasure / 100.0;
        item.factorText = QString::number(factor);
        // Reads "1 cup = 125 g" for the flour.
        item.gmwtConv = QStringLiteral("1 %1 = %2 g").arg(item.meas).arg(demo.gramsPerMeasure);
        // Uses the same factor that is stored as text above, so the item's values and its shown
        // conversion agree.
        const auto values = GramConversion::valuesForUnit(mdb, item.ndbNo, factor);
        // Counts from 1 as the nutrient catalogue does; entry 0 of the item keeps what PantryItem
        // gave it.
        for (size_t n = 1; n < values.size(); ++n)
            item.values[n] = values[n];
        if (!Pantry::save(mdb, true, QString(), item, error))
            return false;
    }
    return true;
}

// Gives the id of the saved recipe, which main() needs for the meal and the group and checks
// against 0 for a failure. The pantry must be filled before, because each row stores the id of its
// pantry item next to the name.
qint64 addRecipe(TMDB& mdb, const DemoRecipe& demo) {
    RecipeRecord recipe;
    recipe.name = QString::fromUtf8(demo.name);
    recipe.servings = QString::fromUtf8(demo.servings);
    for (const QStringList& line : demo.lines)
        recipe.rows << IngredientRow{line.at(0), line.at(1), line.at(2),
                                      mdb.Get_Pantry_ID(line.at(2))};
    return Recipes::save(mdb, true, 0, recipe);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // Exit code 2 means a wrong call, 1 means that opening or saving failed, and 0 means that
    // everything was saved.
    if (argc != 2) {
        err << "usage: make_demo_data FOLDER (made by norvane-db create)\n";
        return 2;
    }
    // The argument arrives in the system's own encoding, so a folder name with accented letters is
    // decoded by it and not as UTF-8.
    QString folder = QString::fromLocal8Bit(argv[1]);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    PasswordSession passwords;
    TMDB mdb(folder, passwords);
    TMDB::OpenFailure failure;
    if (!mdb.DataModuleCreate(&failure)) {
        err << "cannot open " << folder << ": " << failure.reason << "\n";
        return 1;
    }
    QString error;
    // The order is fixed: recipes look up pantry ids, and the meal and the group look up recipe
    // ids.
    if (!addPantry(mdb, &error)) {
        err << "pantry: " << error << "\n";
        return 1;
    }
    // Amounts are text as a cook would type them, fractions such as "1 1/2" included. The order of
    // the three recipes matters, as the members below are picked by position.
    const QList<DemoRecipe> recipes = {
        {"Pancakes",
         "4",
         {{"1 1/2", "cup", "Flour"},
          {"1 1/4", "cup", "Milk"},
          {"1", "each", "Eggs"},
          {"3", "tbsp", "Butter"},
          {"1", "tbsp", "Sugar"},
          {"3 1/2", "tsp", "Baking powder"},
          {"1", "tsp", "Salt"}}},
        {"Chicken and Rice",
         "4",
         {{"1", "pound", "Chicken breast"},
          {"1", "cup", "Rice"},
          {"1", "each", "Onion"},
          {"2", "each", "Carrots"},
          {"2", "tbsp", "Olive oil"},
          {"1", "tsp", "Salt"}}},
        {"Butter Cake",
         "12",
         {{"2", "cup", "Flour"},
          {"1", "cup", "Sugar"},
          {"8", "tbsp", "Butter"},
          {"3", "each", "Eggs"},
          {"1/2", "cup", "Milk"},
          {"2", "tsp", "Baking powder"}}},
    };
    // Filled in the order of recipes: 0 is Pancakes, 1 is Chicken and Rice, 2 is Butter Cake.
    QList<CollectionMember> all;
    for (const DemoRecipe& recipe : recipes) {
        const qint64 id = addRecipe(mdb, recipe);
        // A missing recipe would shift the positions used below, so the run ends here.
        if (id == 0) {
            err << "recipe " << recipe.name << " was not saved\n";
            return 1;
        }
        all << CollectionMember{QString::fromUtf8(recipe.name), QString::number(id)};
    }
    // The meal takes Chicken and Rice with Butter Cake, the group Pancakes with Chicken and Rice.
    // If the meal fails, the group is not tried, so error holds the reason of the one that failed.
    if (!Collections::save(mdb, mealKind(), true, 0, QStringLiteral("Sunday Dinner"), {}, {},
                           {all.at(1), all.at(2)}, &error) ||
        !Collections::save(mdb, groupKind(), true, 0, QStringLiteral("Weekday"), {}, {},
                           {all.at(0), all.at(1)}, &error)) {
        err << "meal or group: " << error << "\n";
        return 1;
    }
    return 0;
}
