#pragma once

#include "data/tmdb.h"

// What a run of the program or of the command line shares, set up once at
// its start by this one function: the data module connected to the folder's
// files with the settings loaded and the user's nutrient list read from them. False, with the file
// and the reason, when a file cannot be opened.
bool startProcess(TMDB& mdb, TMDB::OpenFailure* failure);
