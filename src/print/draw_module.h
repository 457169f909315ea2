#pragma once

#include "nutrition/nutrition_label.h"

#include <QByteArray>
#include <QtPlugin>

// What the drawing module (libnorvane_draw.so) offers a program that loads
// it only when it draws: the command line keeps the GUI libraries out of
// every other command's start.
class DrawInterface {
public:
    static constexpr const char* kFileName = "libnorvane_draw.so";

    virtual ~DrawInterface() = default;
    // Makes the GUI application whose fonts drawing needs (offscreen, no
    // window opens), runs run(context) and answers its exit code.
    virtual int runWithFonts(int* argc, char** argv, int (*run)(void*), void* context) = 0;
    // The label as a PDF or PNG file's bytes; empty when it could not be drawn.
    virtual QByteArray labelPdf(const NutritionLabel& label) = 0;
    virtual QByteArray labelPng(const NutritionLabel& label) = 0;
};

#define NORVANE_DRAW_IID "org.norvane.NutrientCalculator.Draw/1"
Q_DECLARE_INTERFACE(DrawInterface, NORVANE_DRAW_IID)
