/*
 * Builds the texts of a recipe card from three sources: the analysis figures, the stored recipe
 * and the menu price. The figures come first because their caption is the name the recipe is then
 * loaded by. Amounts of money become text here, at the user's decimals.
 */
#include "recipes/recipe_card.h"

#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "recipes/menu_prices.h"
#include "recipes/recipe_store.h"

std::optional<RecipeCard> RecipeCard::of(TMDB& mdb, qint64 recipeId, QString* readFailure) {
    const std::optional<ServingFigures> figures =
        AnalysisEngine::recipeFigures(mdb, recipeId, NutritionLabel::nutrientsRead());
    // Written on success too, so a message left from an earlier call is cleared.
    if (readFailure)
        *readFailure = figures ? figures->readFailure : QString();
    if (!figures || !figures->readFailure.isEmpty())
        return std::nullopt;
    const std::optional<RecipeRecord> recipe = Recipes::load(mdb, figures->caption, readFailure);
    if (!recipe)
        return std::nullopt;
    // The card's costs read as the analysis shows them: the same cut to the
    // user's decimals, so the two never disagree about a serving.
    const int decimals = mdb.Cust_Settings.Decimal_Pt;
    const auto money = [decimals](double value) {
        return formatNumber(value, decimals).trimmed();
    };
    RecipeCard card;
    card.name = recipe->name;
    card.servings = recipe->servings;
    card.notes = recipe->memo.trimmed();
    card.label = NutritionLabel::ofRecipe(*figures);
    const double servings = figures->servings;
    for (int i = 0; i < recipe->rows.size(); ++i) {
        const IngredientRow& row = recipe->rows.at(i);
        Line line{
            QStringList{row.amount, row.meas, row.ingredient}.join(QLatin1Char(' ')).simplified(),
            QString()};
        // The engine gives each line per serving; the card shows the whole recipe's.
        const LineFigures* figure = i < figures->lines.size() ? &figures->lines.at(i) : nullptr;
        // Figures and rows are paired by position. A cost of 0.25 per serving in a recipe for 4
        // gives 1.00; a line the engine did not count keeps an empty cost, not a zero.
        if (figure && figure->counted)
            line.cost = money(figure->cost * servings);
        card.lines << line;
    }
    // A serving count below 0 is taken as 0, so the total can't turn negative.
    card.totalCost = money(figures->totalCost() * qMax(servings, 0.0));
    if (servings > 0)
        card.servingCost = money(figures->totalCost());
    // With a price of 0 the menu price is shown but the food cost stays empty.
    if (const std::optional<MenuPrices::Row> prices = MenuPrices::of(mdb, recipeId);
        prices && prices->price) {
        card.menuPrice = MenuPrices::priceText(prices->price, decimals);
        card.foodCost = MenuPrices::percentText(prices->foodCostPercent());
    }
    return card;
}
