#pragma once

class RunContext;
class TMDB;

// The one table of every screen of the program, in the fixed order that
// the window layout saves them; each is made on first use and given the run.
void registerScreens(RunContext& context, TMDB& mdb);
