#include "ui/label_commands.h"

#include "print/recipe_card_painter.h"
#include "recipes/recipe_card.h"
#include "ui/dialogs.h"
#include "ui/frm_nutrition_label.h"
#include "ui/menu_actions.h"
#include "ui/screen_names.h"
#include "ui/screen_registry.h"
#include "ui/wait_cursor.h"

#include <QMenu>
#include <QPrinter>

namespace LabelCommands {

namespace {

const QString kRecipeGone = QStringLiteral("This recipe no longer exists.");

qint64 idOf(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : -1;
}

void showLabel(QWidget* from, const std::optional<NutritionLabel>& label,
               const QString& readFailure, const QString& gone,
               NutritionLabelWindow::Reread reread) {
    if (!readFailure.isEmpty()) {
        Dialogs::error(from, readFailure);
        return;
    }
    if (!label) {
        Dialogs::error(from, gone);
        return;
    }
    if (auto* window = Screens().screen<NutritionLabelWindow>(ScreenName::frm_nutrition_label))
        window->showLabel(*label, std::move(reread), gone);
}

} // namespace

void showRecipeLabel(QWidget* from, TMDB& mdb, const QString& recipeId) {
    QString failure;
    std::optional<NutritionLabel> label;
    {
        WaitCursor wait;
        label = recipeLabel(mdb, idOf(recipeId), &failure);
    }
    const qint64 id = idOf(recipeId);
    showLabel(from, label, failure, kRecipeGone,
              [&mdb, id] { return recipeLabel(mdb, id, nullptr); });
}

void showMealLabel(QWidget* from, TMDB& mdb, const QString& mealId) {
    QString failure;
    std::optional<NutritionLabel> label;
    {
        WaitCursor wait;
        label = mealLabel(mdb, idOf(mealId), &failure);
    }
    const qint64 id = idOf(mealId);
    showLabel(from, label, failure, QStringLiteral("This meal no longer exists."),
              [&mdb, id] { return mealLabel(mdb, id, nullptr); });
}

void printRecipe(QWidget* from, TMDB& mdb, const QString& recipeId) {
    QString failure;
    const std::optional<RecipeCard> card = RecipeCard::of(mdb, idOf(recipeId), &failure);
    if (!failure.isEmpty() || !card) {
        Dialogs::error(from, failure.isEmpty() ? kRecipeGone : failure);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(card->name);
    // A printer's own margins can be a few points: text there is cut off.
    const double margin = RecipeCardPainter::PageMarginMm;
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    if (!Dialogs::choosePrinter(from, printer))
        return;
    WaitCursor wait;
    if (!RecipeCardPainter::print(printer, *card))
        Dialogs::error(from, QStringLiteral("The recipe could not be printed."));
}

void addRecipeItems(QMenu* menu, TMDB& mdb, QWidget* from, std::function<QString()> currentId) {
    menu->addSeparator();
    addMenuAction(menu, QStringLiteral("Menu_Nutrition_Label"),
                  QStringLiteral("Nutrition Label..."), from, [from, &mdb, currentId] {
                      const QString id = currentId();
                      if (!id.isEmpty())
                          showRecipeLabel(from, mdb, id);
                  });
    addMenuAction(menu, QStringLiteral("Menu_Print_Recipe"), QStringLiteral("Print Recipe..."),
                  from, [from, &mdb, currentId] {
                      const QString id = currentId();
                      if (!id.isEmpty())
                          printRecipe(from, mdb, id);
                  });
}

void addMealItems(QMenu* menu, TMDB& mdb, QWidget* from, std::function<QString()> currentId) {
    menu->addSeparator();
    addMenuAction(menu, QStringLiteral("Menu_Nutrition_Label"),
                  QStringLiteral("Nutrition Label..."), from, [from, &mdb, currentId] {
                      const QString id = currentId();
                      if (!id.isEmpty())
                          showMealLabel(from, mdb, id);
                  });
}

} // namespace LabelCommands
