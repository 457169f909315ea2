#pragma once

class Screen_Registry;
class TMDB;

// The one table of every screen of the program, in the fixed order that
// the window layout saves them; each is made on first use.
void Register_Screens(Screen_Registry& registry, TMDB& mdb);
