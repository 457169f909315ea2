#pragma once

class DeferredFileCheck;
class PasswordSession;
class RunContext;
class QString;
class TMDB;
class QWidget;
class Tfrm_splash;

// Checks the database files and opens the data module, showing the start-up
// messages as the run's. False means the program must end; no window but the splash
// exists then and the splash is released.
bool startDataModule(RunContext& run, TMDB& mdb, Tfrm_splash* splash = nullptr);

// A password change cut short in the folder (by a crash or a kill) is
// finished or undone before the files are opened, and the user is told which
// password the files now take. False means the program must end.
bool settleInterruptedPasswordChange(RunContext& run, const QString& folder);

// When the settings name the keyring: asks it (waiting while its own unlock
// prompt shows) and, when it cannot answer, asks the user for the password
// for this run. False when the user gave none: the program must end.
bool settleDatabasePassword(RunContext& run, PasswordSession& passwords);

// What fails once the main window shows (the late open of the main and USDA
// files, the whole check of the user's files) is said as the start-up says
// it, and the program ends with 1. Only the first failure is said. check
// may be none (a shared kitchen's start; see laterFileCheck).
void reportFailuresAfterPaint(RunContext& run, TMDB& mdb, DeferredFileCheck* check);

// The whole check of the user's files once window is painted; none on a
// shared kitchen's server, where the only local file, the settings file,
// was checked whole as it opened and no main or USDA file is in folder.
DeferredFileCheck* laterFileCheck(QWidget* window, const QString& folder, TMDB& mdb);

// The whole program: splash, data module, main window, screens, message loop.
int runApplication(int argc, char* argv[]);
