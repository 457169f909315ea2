#pragma once

class QString;
class TMDB;

// Checks the database files and opens the data module, showing the start-up
// messages. False means the program must end; no window but the splash
// exists then and the splash is released.
bool startDataModule(TMDB& mdb);

// A password change cut short in the folder (by a crash or a kill) is
// finished or undone before the files are opened, and the user is told which
// password the files now take. False means the program must end.
bool settleInterruptedPasswordChange(const QString& folder);

// When the settings name the keyring: asks it (waiting while its own unlock
// prompt shows) and, when it cannot answer, asks the user for the password
// for this run. False when the user gave none: the program must end.
bool settleDatabasePassword();

// The whole program: splash, data module, main window, screens, message loop.
int runApplication(int argc, char* argv[]);
