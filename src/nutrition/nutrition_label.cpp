/*
 * Turns the unrounded per-serving figures of a recipe or meal into the lines, notes and plain text
 * of a Nutrition Facts label. recipeLabel and mealLabel ask the analysis engine for the nutrients
 * in kRead, and labelFrom stops on a missing subject or a failed read. ofRecipe or ofMeal then
 * words what is missing and calls labelOf, which walks kRows and formats each amount with that
 * row's rounding function. The order of kRead ties the request to the lookup of totals, so both
 * must use the same list.
 */
#include "nutrition/nutrition_label.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace LabelRounding {

namespace {

// Halves round up; the small allowance keeps 2.5 that arrives as 2.4999999
// from a division on the side of the rule.
double roundedTo(double value, double step) {
    // Counts whole steps and scales back: 47 with step 5 is 9.4 steps, plus 0.5 is 9.9, cut to 9,
    // which gives 45.
    return std::floor(value / step + 0.5 + 1e-9) * step;
}

// A rounded amount without trailing zeros: "4.5", "4", "1.2".
QString amountText(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    // Zeros are stripped only after a decimal point; without this test "230" would become "23".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// Data may hold a negative value by mistake; a label never shows one.
double notNegative(double value) {
    // NaN and infinity also become 0, so the later casts to int do not meet them.
    return std::isfinite(value) && value > 0 ? value : 0;
}

} // namespace

QString calories(double kcal) {
    kcal = notNegative(kcal);
    if (kcal < 5)
        return QStringLiteral("0");
    // The step changes above 50: 47 becomes "45" and 234 becomes "230".
    return amountText(roundedTo(kcal, kcal <= 50 ? 5 : 10), 0);
}

QString fat(double grams) {
    grams = notNegative(grams);
    if (grams < 0.5)
        return QStringLiteral("0g");
    // Below 5 g the step is half a gram, so 4.3 gives "4.5g"; from 5 g on it is a whole gram, so
    // 7.6 gives "8g".
    return amountText(roundedTo(grams, grams < 5 ? 0.5 : 1), 1) + QLatin1Char('g');
}

QString cholesterol(double milligrams) {
    milligrams = notNegative(milligrams);
    if (milligrams < 2)
        return QStringLiteral("0mg");
    // Exactly 2 and exactly 5 both read "less than 5mg". Above that the nearest 5 applies, so 12.5
    // gives "15mg".
    if (milligrams <= 5)
        return QStringLiteral("less than 5mg");
    return amountText(roundedTo(milligrams, 5), 0) + QStringLiteral("mg");
}

QString sodium(double milligrams) {
    milligrams = notNegative(milligrams);
    if (milligrams < 5)
        return QStringLiteral("0mg");
    // Up to 140 the step is 5, so 137 gives "135mg"; above it the step is 10, so 156 gives
    // "160mg".
    return amountText(roundedTo(milligrams, milligrams <= 140 ? 5 : 10), 0) + QStringLiteral("mg");
}

QString grams(double grams) {
    grams = notNegative(grams);
    if (grams < 0.5)
        return QStringLiteral("0g");
    // Amounts from 0.5 up to but not including 1 get words, where rounding would have given "1g".
    if (grams < 1)
        return QStringLiteral("less than 1g");
    return amountText(roundedTo(grams, 1), 0) + QLatin1Char('g');
}

QString calcium(double milligrams) {
    // There is no separate lower limit: 4 mg rounds to "0mg" and 5 mg to "10mg".
    return amountText(roundedTo(notNegative(milligrams), 10), 0) + QStringLiteral("mg");
}

QString iron(double milligrams) {
    // Multiplying by a step of 0.1 leaves binary noise, which formatting to one decimal removes:
    // 1.26 gives "1.3mg".
    return amountText(roundedTo(notNegative(milligrams), 0.1), 1) + QStringLiteral("mg");
}

QString vitaminD(double micrograms) {
    return amountText(roundedTo(notNegative(micrograms), 0.1), 1) + QStringLiteral("mcg");
}

// dailyAmount must be above zero; labelOf tests that before calling. 8 g of 78 g is 10.26 percent
// and gives 10.
int dailyValue(double amount, double dailyAmount) {
    return int(roundedTo(notNegative(amount) / dailyAmount * 100, 1));
}

int vitaminDailyValue(double amount, double dailyAmount) {
    const double percent = notNegative(amount) / dailyAmount * 100;
    if (percent < 2)
        return 0;
    // 120 mg of 1300 mg is 9.2 percent and goes to 10 in steps of 2; 3 mg of 18 mg is 16.7 percent
    // and goes to 15 in steps of 5.
    const double step = percent <= 10 ? 2 : percent <= 50 ? 5 : 10;
    return int(roundedTo(percent, step));
}

} // namespace LabelRounding

QString LabelLine::text() const {
    if (style == Style::Heading)
        return name;
    // An unknown amount is spelled out, so it cannot be mistaken for zero, and no percentage
    // follows it.
    QStringList parts{name, known() ? amount : QStringLiteral("not known")};
    if (known() && !dailyValue.isEmpty())
        parts << dailyValue;
    return parts.join(QLatin1Char(' '));
}

const QString NutritionLabel::kDailyValueNote = QStringLiteral(
    "* The % Daily Value (DV) tells you how much a nutrient in a serving of food contributes to "
    "a daily diet. 2,000 calories a day is used for general nutrition advice.");

namespace {

// Catalogue numbers of what the label reads.
enum Nutrient : int {
    // These values must match the positions in the catalogue table; a wrong one would print
    // another nutrient's figure under this name without any error.
    Calories = 2,
    Protein = 3,
    TotalFat = 4,
    Carbohydrate = 6,
    Fiber = 7,
    Sugars = 8,
    Calcium = 9,
    Iron = 10,
    Potassium = 13,
    Sodium = 14,
    SaturatedFat = 40,
    Cholesterol = 43,
    TransFat = 44,
};

// A nutrient's place here is its index in the figures: Sodium is sixth, so its total is read at
// index 5. A nutrient used in kRows but left out here would print as not known.
const QList<int> kRead{Calories, TotalFat,     SaturatedFat, TransFat, Cholesterol,
                       Sodium,   Carbohydrate, Fiber,        Sugars,   Protein,
                       Calcium,  Iron,         Potassium};

// The daily values of the 2016 rule, in the unit the data holds.
struct Row {
    const char* name;
    int nutrient; // 0: the data holds no such value
    LabelLine::Style style;
    // The rounding function that turns the raw amount into printed text, unit included.
    QString (*amount)(double);
    double dailyAmount; // 0: the label gives no %DV
    // Selects vitaminDailyValue with its coarser steps instead of the nearest whole percent.
    bool mineral;
};

// The rows are printed in this order.
const Row kRows[] = {
    {"Total Fat", TotalFat, LabelLine::Style::Main, LabelRounding::fat, 78, false},
    {"Saturated Fat", SaturatedFat, LabelLine::Style::Sub, LabelRounding::fat, 20, false},
    {"Trans Fat", TransFat, LabelLine::Style::Sub, LabelRounding::fat, 0, false},
    {"Cholesterol", Cholesterol, LabelLine::Style::Main, LabelRounding::cholesterol, 300, false},
    {"Sodium", Sodium, LabelLine::Style::Main, LabelRounding::sodium, 2300, false},
    {"Total Carbohydrate", Carbohydrate, LabelLine::Style::Main, LabelRounding::grams, 275, false},
    {"Dietary Fiber", Fiber, LabelLine::Style::Sub, LabelRounding::grams, 28, false},
    {"Total Sugars", Sugars, LabelLine::Style::Sub, LabelRounding::grams, 0, false},
    {"Includes Added Sugars", 0, LabelLine::Style::SubSub, LabelRounding::grams, 50, false},
    // Protein's %DV needs a protein quality figure the data does not hold.
    {"Protein", Protein, LabelLine::Style::Main, LabelRounding::grams, 0, false},
    {"Vitamin D", 0, LabelLine::Style::Mineral, LabelRounding::vitaminD, 20, true},
    {"Calcium", Calcium, LabelLine::Style::Mineral, LabelRounding::calcium, 1300, true},
    {"Iron", Iron, LabelLine::Style::Mineral, LabelRounding::iron, 18, true},
    {"Potassium", Potassium, LabelLine::Style::Mineral, LabelRounding::sodium, 4700, true},
};

// Nutrient 0 is not in kRead, so rows without data, such as Vitamin D, end up with no total here.
// That is different from a total of zero, which is printed as an amount.
std::optional<double> totalOf(const ServingFigures& figures, int nutrient) {
    const int index = int(kRead.indexOf(nutrient));
    return index < 0 ? std::nullopt : figures.total(index);
}

NutritionLabel labelOf(const ServingFigures& figures, const QStringList& missing) {
    NutritionLabel label;
    label.caption = figures.caption;
    QStringList unknown;
    if (const std::optional<double> kcal = totalOf(figures, Calories))
        label.calories = LabelRounding::calories(*kcal);
    else
        unknown << QCoreApplication::translate("NutritionLabel", "Calories");
    for (const Row& row : kRows) {
        LabelLine line{QString::fromLatin1(row.name), {}, {}, row.style};
        const std::optional<double> amount = totalOf(figures, row.nutrient);
        if (amount) {
            line.amount = row.amount(*amount);
            // A daily amount of 0 leaves the percentage empty and also keeps zero out of the
            // division.
            if (row.dailyAmount > 0)
                line.dailyValue =
                    QString::number(row.mineral
                                        ? LabelRounding::vitaminDailyValue(*amount, row.dailyAmount)
                                        : LabelRounding::dailyValue(*amount, row.dailyAmount)) +
                    QLatin1Char('%');
        } else {
            // Drops the 9 characters of "Includes ", so the note lists "Added Sugars".
            unknown << line.name.mid(line.name.startsWith(QStringLiteral("Includes ")) ? 9 : 0);
        }
        label.lines << line;
    }
    // Notes keep a fixed order: what was not counted first, then the unknown nutrients, then the
    // remark on trans fat.
    label.notes << missing;
    if (!unknown.isEmpty())
        label.notes << QCoreApplication::translate("NutritionLabel", "Not known from the data: %1.")
                           .arg(unknown.join(QStringLiteral(", ")));
    // The remark depends on a total being present, not on its size, so it also appears beside
    // "0g".
    if (totalOf(figures, TransFat))
        label.notes << QCoreApplication::translate(
            "NutritionLabel", "Trans fat is as entered for the pantry items: the USDA "
                              "data holds none.");
    return label;
}

} // namespace

QList<int> NutritionLabel::nutrientsRead() {
    return kRead;
}

NutritionLabel NutritionLabel::ofRecipe(const ServingFigures& figures) {
    QStringList missing;
    const int uncounted = figures.uncountedLines();
    // Only the first case that applies is reported, so a recipe without servings does not also
    // mention its uncounted lines.
    if (figures.servings <= 0)
        missing << QCoreApplication::translate(
            "NutritionLabel", "The recipe has no servings, so nothing is given per serving.");
    else if (figures.lines.isEmpty())
        missing << QCoreApplication::translate("NutritionLabel", "The recipe has no ingredients.");
    else if (uncounted > 0)
        missing << QCoreApplication::translate(
                       "NutritionLabel",
                       "Not counted: %1 of %2 ingredient lines (no conversion to the "
                       "pantry item's measure, or a lost pantry item).")
                       .arg(uncounted)
                       .arg(figures.lines.size());
    NutritionLabel label = labelOf(figures, missing);
    // Exactly one serving gets the singular wording, and a negative count is shown as 0.
    label.servingsText =
        figures.servings == 1
            ? QStringLiteral("1 serving per recipe")
            : QCoreApplication::translate("NutritionLabel", "%1 servings per recipe")
                  .arg(qMax(figures.servings, 0));
    label.servingSize = QCoreApplication::translate("NutritionLabel", "1 serving");
    return label;
}

NutritionLabel NutritionLabel::ofMeal(const ServingFigures& figures) {
    QStringList missing;
    const int uncounted = figures.uncountedLines();
    // Unlike a recipe, a meal has no servings test; its label always stands for one serving of
    // each recipe.
    if (figures.lines.isEmpty())
        missing << QCoreApplication::translate("NutritionLabel", "The meal has no recipes.");
    else if (uncounted > 0)
        missing << QCoreApplication::translate(
                       "NutritionLabel",
                       "Not counted: %1 lines of its recipes (no conversion to the "
                       "pantry item's measure, or a lost pantry item or recipe).")
                       .arg(uncounted);
    NutritionLabel label = labelOf(figures, missing);
    label.servingsText = QCoreApplication::translate("NutritionLabel", "1 serving per meal");
    label.servingSize = QCoreApplication::translate("NutritionLabel", "1 serving of each recipe");
    return label;
}

QStringList NutritionLabel::textLines() const {
    QStringList text{QCoreApplication::translate("NutritionLabel", "Nutrition Facts"), servingsText,
                     QCoreApplication::translate("NutritionLabel", "Serving size ") + servingSize,
                     QCoreApplication::translate("NutritionLabel", "Calories ") +
                         (calories.isEmpty() ? QStringLiteral("not known") : calories)};
    for (const LabelLine& line : lines)
        text << line.text();
    text << kDailyValueNote;
    text << notes;
    return text;
}

namespace {
template <typename Compute>
std::optional<NutritionLabel> labelFrom(const std::optional<ServingFigures>& figures,
                                        QString* readFailure, Compute make) {
    // Written before the early return so the caller can tell two empty results apart: no text
    // means the recipe or meal was not found, text means the read failed. The pointer may be null.
    if (readFailure)
        *readFailure = figures ? figures->readFailure : QString();
    if (!figures || !figures->readFailure.isEmpty())
        return std::nullopt;
    return make(*figures);
}
} // namespace

std::optional<NutritionLabel> recipeLabel(TMDB& mdb, qint64 recipeId, QString* readFailure) {
    // Passing nutrientsRead here makes the totals arrive in the order that totalOf looks them up.
    return labelFrom(AnalysisEngine::recipeFigures(mdb, recipeId, NutritionLabel::nutrientsRead()),
                     readFailure, &NutritionLabel::ofRecipe);
}

std::optional<NutritionLabel> mealLabel(TMDB& mdb, qint64 mealId, QString* readFailure) {
    return labelFrom(AnalysisEngine::mealFigures(mdb, mealId, NutritionLabel::nutrientsRead()),
                     readFailure, &NutritionLabel::ofMeal);
}
