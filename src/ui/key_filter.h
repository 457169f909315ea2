#pragma once

#include "nutrition/key_rules.h"

class QLineEdit;

// Makes a numeric edit field drop the keys its rule refuses, silently.
// Pasted text and text set by the program are not filtered.
void Install_Key_Filter(QLineEdit* field, Key_Rule rule);
