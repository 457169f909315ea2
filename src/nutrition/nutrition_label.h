#pragma once

#include "nutrition/serving_figures.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TMDB;

// The rounding rules of the US Nutrition Facts label (2016 format), each
// from the unrounded amount per serving; halves round up.
namespace LabelRounding {
QString calories(double kcal);          // "0", "45", "230"
QString fat(double grams);              // total, saturated and trans fat: "0g", "4.5g", "8g"
QString cholesterol(double milligrams); // "0mg", "less than 5mg", "15mg"
QString sodium(double milligrams);      // sodium and potassium: "0mg", "135mg", "160mg"
QString grams(double grams);            // carbohydrate, fibre, sugars, protein: "less than 1g"
QString calcium(double milligrams);     // to the nearest 10 mg
QString iron(double milligrams);        // to the nearest 0.1 mg
QString vitaminD(double micrograms);    // to the nearest 0.1 mcg
int dailyValue(double amount, double dailyAmount);        // nearest 1%
int vitaminDailyValue(double amount, double dailyAmount); // 0, steps of 2, 5, 10
} // namespace LabelRounding

// One line of the label as it is printed: "Total Fat 8g 10%".
struct LabelLine {
    enum class Style { Heading, Main, Sub, SubSub, Mineral };
    QString name;
    QString amount;     // empty when the data does not hold it
    QString dailyValue; // "10%"; empty where the label gives none
    Style style = Style::Main;

    bool known() const { return !amount.isEmpty(); }
    QString text() const;
};

// A recipe's or a meal's label: what it says, computed from the engine's
// unrounded per-serving figures. Widget-free; the painter and the command
// line draw or print it.
struct NutritionLabel {
    QString caption;        // the recipe's or meal's name
    QString servingsText;   // "4 servings per recipe"
    QString servingSize;    // "1 serving"
    QString calories;       // empty when not known
    QList<LabelLine> lines; // from Total Fat to Potassium
    QStringList notes;      // what is missing, for the footnote

    static const QString kDailyValueNote;

    // One line per label line: "Nutrition Facts", the servings, "Calories
    // 230", each nutrient line, the notes.
    QStringList textLines() const;

    static NutritionLabel ofRecipe(const ServingFigures& figures);
    static NutritionLabel ofMeal(const ServingFigures& figures);
    // The catalogue numbers the label reads, in the order ServingFigures is asked.
    static QList<int> nutrientsRead();
};

// The label of the recipe (meal) of that id, or none when it no longer
// exists; readFailure says when the file could not be read.
std::optional<NutritionLabel> recipeLabel(TMDB& mdb, qint64 recipeId, QString* readFailure);
std::optional<NutritionLabel> mealLabel(TMDB& mdb, qint64 mealId, QString* readFailure);
