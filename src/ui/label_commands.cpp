/*
 * Puts the label and print commands into menus and carries them out: the id text becomes a number,
 * the recipe or meal is looked up, and the result goes to the label window or the printer, or an
 * error dialog says why not. Recipe and meal labels share one path and differ in the lookup
 * function and the text for a missing one. The menu actions keep references to the run context and
 * the database, so both must outlive them.
 */
#include "ui/label_commands.h"

#include "print/recipe_card_painter.h"
#include "recipes/recipe_card.h"
#include "ui/dialogs.h"
#include "ui/frm_nutrition_label.h"
#include "ui/menu_actions.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QCoreApplication>
#include <QMenu>

namespace LabelCommands {

namespace {

// Looked up when shown, in the user's language.
QString recipeGoneText() {
    return QCoreApplication::translate("LabelCommands", "This recipe no longer exists.");
}

// Text that is no whole number, the empty text included, gives -1, so the lookup still gets an id.
qint64 idOf(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : -1;
}

using LabelOf = std::optional<NutritionLabel> (*)(TMDB&, qint64, QString*);

// Computes the label of the recipe (meal) of that id and shows it; the
// window reads it again the same way whenever it needs it fresh.
void showLabel(RunContext& context, QWidget* from, TMDB& mdb, const QString& idText,
               LabelOf labelOf, const QString& gone) {
    const qint64 id = idOf(idText);
    QString failure;
    std::optional<NutritionLabel> label;
    {
        // The inner block ends the wait cursor's life before an error dialog can open.
        WaitCursor wait;
        label = labelOf(mdb, id, &failure);
    }
    // Tested before the missing label, so that a failed read is reported with its own text and not
    // as a recipe or meal that is gone.
    if (!failure.isEmpty()) {
        Dialogs::error(from, failure);
        return;
    }
    if (!label) {
        Dialogs::error(from, gone);
        return;
    }
    // The window keeps the lambda after this function has returned, so id and labelOf are captured
    // by value; mdb is a reference and must live as long as the window may read again.
    if (auto* window = context.screens().screen<NutritionLabelWindow>(ScreenName::kNutritionLabel))
        window->showLabel(
            *label, [&mdb, id, labelOf] { return labelOf(mdb, id, nullptr); }, gone);
}

} // namespace

void showRecipeLabel(RunContext& context, QWidget* from, TMDB& mdb, const QString& recipeId) {
    showLabel(context, from, mdb, recipeId, &recipeLabel, recipeGoneText());
}

void showMealLabel(RunContext& context, QWidget* from, TMDB& mdb, const QString& mealId) {
    showLabel(context, from, mdb, mealId, &mealLabel,
              QCoreApplication::translate("LabelCommands", "This meal no longer exists."));
}

void printRecipe(QWidget* from, TMDB& mdb, const QString& recipeId) {
    QString failure;
    const std::optional<RecipeCard> card = RecipeCard::of(mdb, idOf(recipeId), &failure);
    // A failure text wins over the "no longer exists" text; past this test the card is there to be
    // dereferenced.
    if (!failure.isEmpty() || !card) {
        Dialogs::error(from, failure.isEmpty() ? recipeGoneText() : failure);
        return;
    }
    // The job refers to the local card, so it must be finished with when Dialogs::print returns.
    const Dialogs::PrintJob job{
        card->name, RecipeCardPainter::kPageMarginMm,
        [&card](QPagedPaintDevice& printer) {
            WaitCursor wait;
            return RecipeCardPainter::print(printer, *card);
        },
        QCoreApplication::translate("LabelCommands", "The recipe could not be printed.")};
    Dialogs::print(from, job);
}

void addRecipeItems(QMenu* menu, RunContext& context, TMDB& mdb, QWidget* from,
                    std::function<QString()> currentId) {
    menu->addSeparator();
    addMenuAction(menu, QStringLiteral("menuNutritionLabel"),
                  QCoreApplication::translate("LabelCommands", "Nutrition Label..."), from,
                  [&context, from, &mdb, currentId] {
                      // The id is asked for when the command is chosen, not when the menu is
                      // built, so it follows the selection. An empty id does nothing, while "-1"
                      // goes on to the lookup.
                      const QString id = currentId();
                      if (!id.isEmpty())
                          showRecipeLabel(context, from, mdb, id);
                  });
    addMenuAction(menu, QStringLiteral("menuPrintRecipe"),
                  QCoreApplication::translate("LabelCommands", "Print Recipe..."), from,
                  [from, &mdb, currentId] {
                      const QString id = currentId();
                      if (!id.isEmpty())
                          printRecipe(from, mdb, id);
                  });
}

void addMealItems(QMenu* menu, RunContext& context, TMDB& mdb, QWidget* from,
                  std::function<QString()> currentId) {
    menu->addSeparator();
    // The object name is the same as in addRecipeItems, so a menu given both sets would hold two
    // actions of that name.
    addMenuAction(menu, QStringLiteral("menuNutritionLabel"),
                  QCoreApplication::translate("LabelCommands", "Nutrition Label..."), from,
                  [&context, from, &mdb, currentId] {
                      const QString id = currentId();
                      if (!id.isEmpty())
                          showMealLabel(context, from, mdb, id);
                  });
}

} // namespace LabelCommands
