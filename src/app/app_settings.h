#pragma once

#include <QString>

// Settings kept outside the databases, in the program's settings file.
QString makerWebAddress();

// Tool tips for the whole application, switched by the settings.
void setApplicationHints(bool show);
bool applicationHintsShown();
