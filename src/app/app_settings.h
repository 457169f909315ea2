#pragma once

#include <QString>

// Settings kept outside the databases, in the program's settings file.
QString makerWebAddress();

// Whether lines are weighed through their food (off until the user turns it on).
bool weighThroughFoodRemembered();
void rememberWeighThroughFood(bool on);

// Tool tips for the whole application, switched by the settings.
void setApplicationHints(bool show);
bool applicationHintsShown();
