#pragma once

#include <QString>

// Fills a fresh main database with a generated collection of the given size.
struct BenchCollection {
    int pantryItems = 5000;
    int recipes = 2000;
    int ingredientsPerRecipe = 10;
    int meals = 200;
    int groups = 200;
};

// Creates NORVANE_MAIN.mdb at path (must not exist); false with a message on failure.
bool Generate_Main_Database(const QString& path, const QString& password, const BenchCollection& size,
                            QString* error);
