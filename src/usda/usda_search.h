#pragma once

#include "data/db_table.h"

class TMDB;

// The food search: a plain text finds the descriptions that begin with it,
// a "*" stands for any run of characters (so a leading "*" finds the text
// anywhere), letter case does not count, and every other character ("%",
// "_", quotes) is itself.
namespace UsdaSearch {
QString likePattern(const QString& text);
// Sets T_DESC's filter for the text; an empty text shows every food.
void apply(TMDB& mdb, const QString& text);
// What an empty list says after a search for text: a plain text matches
// only the start of a description, so the line tells how to look anywhere.
// Empty when the text is empty or already holds a "*".
QString noMatchHint(const QString& text);
} // namespace UsdaSearch
