/*
 * Connects the data module first, since the nutrient selection is parsed from the settings it
 * loads.
 */
#include "setup/process_start.h"

#include "nutrition/nutrient_catalogue.h"
#include "nutrition/nutrient_selection.h"

bool startProcess(TMDB& mdb, TMDB::OpenFailure* failure) {
    if (!mdb.DataModuleCreate(failure))
        return false;
    mdb.Nutrient_Selection = parseNutrientSelection(mdb.Cust_Settings.N_Filter);
    return true;
}
