#pragma once

#include <QString>

// A secret comes on standard input, never on the command line, where every
// user of the machine could read it.
QString passwordFromInput();
