#pragma once

#include "nutrition/key_rules.h"

class QLineEdit;

// Makes a numeric edit field drop the keys its rule refuses, silently, and
// the keys typed on after one until the user edits or moves the caret. Text
// pasted or dropped in goes in whole as if typed (enteredText) or not at
// all. Text set by the program is not filtered.
void installKeyFilter(QLineEdit* field, KeyRule rule);
