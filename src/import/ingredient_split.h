#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The measurement stored under a name matched without regard to letter case,
// spelled as stored; empty when there is none. Users add and rename
// measurements, so the split never assumes one exists.
using MeasureLookup = std::function<QString(const QString& name)>;

// A pantry item as the split sees it: its name and measure as stored.
struct PantryItemName {
    QString name;
    QString measure; // empty when not known
};

// The pantry items that an ingredient text names: letter case ignored, and
// a plural ending "s" or "es" on either side ("apples" names "Apple",
// "tomato" names "Tomatoes"). pantryLookupOf builds one from the pantry.
using PantryLookup = std::function<QList<PantryItemName>(const QString& text)>;

// An ingredient line of a recipe file split for the recipe editor.
struct IngredientSplit {
    QString amount;     // the program's amount text ("1 1/2"), at most 12 characters
    QString measure;    // a stored measurement name, or empty
    QString item;       // the rest of the line
    QString pantryItem; // the one pantry item the item text names; empty when none or several

    bool operator==(const IngredientSplit& other) const {
        return amount == other.amount && measure == other.measure && item == other.item &&
               pantryItem == other.pantryItem;
    }
};

// A line written freely, as a web page or a cook writes it. First the amount
// at its start becomes the program's amount text: vulgar fractions are
// written out ("1½" and "1 ½" give "1 1/2", "½" gives "1/2", the fraction
// slash is a slash) and a range keeps its first value ("2-3", "2 – 3" and
// "2 to 3" give "2"); the amount is then taken as the older program's split
// takes it (Legacy_Lines::Split), so lines it covers split as they always
// did. A size in parentheses right after the amount moves to the end of the
// item: "1 (14 oz) can tomatoes" gives 1, can, "tomatoes (14 oz)". Then the
// measure: the next two words or the next word, when text follows them, if
// the lookup finds them, or through the table of unit words ("Tablespoons",
// "tbsp.", "lbs", "fluid ounces"...) the measurement they stand for. The
// pantry item is matched on the item text without a parenthesised note at
// its end. A line with an amount and no measure whose pantry item is
// counted (its measure "each", "whole", "large"...) takes that measure:
// "3 Eggs" gives 3, each, "Eggs", Egg.
IngredientSplit splitIngredientLine(const QString& line, const MeasureLookup& measures,
                                    const PantryLookup& pantry);

// A MealMaster line, whose fixed columns already hold the amount, the unit
// code and the text. The code is read by MealMaster's table, where letter
// case counts ("T" is tbsp, "t" is tsp); "x" and a blank code are no
// measure. A code whose measurement is not stored, or that the table lacks
// ("cl", "dl") and no measurement is named, stays at the start of the item
// for the user to settle: "2 cl rum" gives 2, no measure, "cl rum". With a
// blank code the text is read as a free line is ("1 pinch salt" gives 1,
// pinch, "salt"), counted items included; with blank amount columns as
// well, amount and all, as a free line ("1000.125 cup flour").
IngredientSplit splitMealMasterIngredient(const QString& amount, const QString& unitCode,
                                          const QString& text, const MeasureLookup& measures,
                                          const PantryLookup& pantry);

// The MealMaster unit code that stands for the measurement (letter case
// ignored: "Tbsp" gives "tb"); empty when the table has none.
QString mealMasterCodeOf(const QString& measure);

// A lookup over measurement names read once.
MeasureLookup measureLookupOf(const QStringList& names);
// A lookup over the pantry read once, by the rule of PantryLookup; from
// names alone the measures are not known.
PantryLookup pantryLookupOf(const QList<PantryItemName>& items);
PantryLookup pantryLookupOf(const QStringList& names);

// Whether a measure counts whole things ("each", "whole", "large"...), so
// that a line without a unit ("2 eggs") is in it.
bool isCountMeasure(const QString& measure);

// The vulgar fraction characters (½, ⅓, ... ⅞) that the split writes out.
bool isVulgarFraction(QChar c);
