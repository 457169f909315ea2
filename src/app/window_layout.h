#pragma once

class QWidget;
class ScreenRegistry;
class TMDB;

// The main windows' places, saved at exit and restored at start when the
// user keeps the desktop (Save Desktop). The order is the screen table's.
void Save_Desktop_Layout(TMDB& mdb, const ScreenRegistry& screens, QWidget* mainWindow);
void Restore_Desktop(TMDB& mdb, ScreenRegistry& screens, QWidget* mainWindow);
