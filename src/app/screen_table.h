#pragma once

class ScreenRegistry;
class TMDB;

// The one table of every screen of the program, in the fixed order that
// the window layout saves them; each is made on first use.
void registerScreens(ScreenRegistry& registry, TMDB& mdb);
