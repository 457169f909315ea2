#include "setup/process_start.h"

#include "nutrition/nutrient_catalogue.h"
#include "nutrition/nutrient_selection.h"

bool startProcess(TMDB& mdb, TMDB::Open_Failure* failure) {
    if (!mdb.DataModuleCreate(failure))
        return false;
    MDB = &mdb;
    Build_Nutr_Catalogue();
    Nutrient_Selection = Parse_Nutrient_Selection(Cust_Settings.N_Filter);
    return true;
}
