#pragma once

#include "nutrition/nutrition_label.h"

#include <QByteArray>

// What the drawing module (libnorvane_draw.so) offers a program that loads
// it only when it draws: the command line keeps the GUI libraries out of
// every other command's start.
namespace DrawModule {

constexpr const char* FileName = "libnorvane_draw.so";
constexpr const char* RunSymbol = "norvaneRunWithFonts";
constexpr const char* LabelSymbol = "norvaneLabelPicture";

enum class Picture { Pdf = 0, Png = 1 };

// Makes the GUI application whose fonts drawing needs (offscreen, no window
// opens), runs run(context) and answers its exit code.
using Run = int (*)(int* argc, char** argv, int (*run)(void*), void* context);
// The label as a PDF or PNG file's bytes; empty when it could not be drawn.
using LabelPicture = void (*)(const NutritionLabel* label, int picture, QByteArray* bytes);

} // namespace DrawModule
