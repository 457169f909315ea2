#pragma once

#include "nutrition/nutrition_label.h"

#include <QByteArray>
#include <QString>

// Loads the drawing module on first use: beside the tool (the build), else
// in the program's private library folder (installed).
namespace DrawLoader {

// False, with the reason, when the module cannot be found or lacks its
// entry points.
bool load(QString* error);
// Runs run() inside the module's GUI application (after load).
int runWithFonts(int* argc, char** argv, int (*run)(void*), void* context);
// The label as a PDF or PNG (after load); empty when it could not be drawn.
QByteArray labelPdf(const NutritionLabel& label);
QByteArray labelPng(const NutritionLabel& label);

} // namespace DrawLoader
