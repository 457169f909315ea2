#pragma once

#include <QStringList>

class Opener;

// The desktop calculators tried, in order, when the user asks for one.
QStringList calculatorCandidates();

// Starts the first candidate found on PATH through the run's opener.
// False when none is installed or none could be started.
bool launchCalculator(Opener& opener);

// What the user is told when no calculator could be started: the programs tried.
QString calculatorMissingText();
