#pragma once

#include <QString>
#include <functional>

struct CustSettings;
class QMenu;
class QWidget;
class TMDB;

// After a separator at the end of the recipe list's Export menu:
// "MealMaster File..." (menuExportMealMaster) and "Schema.org JSON-LD..."
// (menuExportJsonLd) write the recipe selectedName gives to a file the
// user chooses, from the export folder; "Export Failed" when it cannot be
// written.
void addRecipeExportItems(QMenu* exportMenu, QWidget* from, TMDB& mdb,
                          std::function<QString()> selectedName);
