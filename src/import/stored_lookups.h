#pragma once

#include "import/ingredient_split.h"

class TMDB;

// The split's lookups over a data folder's measurements and pantry, each
// read once when made.
MeasureLookup storedMeasureLookup(TMDB& mdb);
PantryLookup storedPantryLookup(TMDB& mdb);
