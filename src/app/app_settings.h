#pragma once

#include <QString>

// Settings kept outside the databases, in the program's settings file.
QString Maker_Web_Address();

// Tool tips for the whole application, switched by the settings.
void Set_Application_Hints(bool show);
bool Application_Hints_Shown();
