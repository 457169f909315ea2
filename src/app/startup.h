#pragma once

class TMDB;

// Checks the database files and opens the data module, showing the start-up
// messages. False means the program must end; no window but the splash
// exists then and the splash is released.
bool Start_Data_Module(TMDB& mdb);

// The whole program: splash, data module, main window, screens, message loop.
int Run_Application(int argc, char* argv[]);
