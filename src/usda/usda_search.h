#pragma once

#include "data/db_table.h"
#include "usda/usda_food_index.h"

class TMDB;

// The food search: a plain text finds the descriptions that begin with it,
// a "*" stands for any run of characters (so a leading "*" finds the text
// anywhere), letter case does not count, and every other character ("%",
// "_", quotes) is itself. A text of 8 to 14 digits is also a barcode
// (GTIN/UPC): a branded food with that barcode is found by it.
namespace UsdaSearch {
QString likePattern(const QString& text);
bool isBarcode(const QString& text);
// The food with the barcode, with or without the zeros that pad a UPC
// to a GTIN; empty when none has it (or the file holds no barcodes).
QString barcodeFood(TMDB& mdb, const QString& barcode);
// Finds the foods for the text in the index (an empty text: every food),
// filters T_DESC to the same foods and stands it on the first of them.
UsdaFoodView apply(TMDB& mdb, UsdaFoodIndex& index, const QString& text);
// What an empty list says after a search for text: a plain text matches
// only the start of a description, so the line tells how to look anywhere.
// Empty when the text is empty or already holds a "*".
QString noMatchHint(const QString& text);
} // namespace UsdaSearch
