#pragma once

#include "recipes/recipe_store.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TMDB;

// The user's recipes written for other programs: MealMaster text, or
// schema.org Recipe data as a .json file or a web page (.html, .htm).
namespace RecipeExport {

enum class Format { MealMaster, JsonLd };

// "mealmaster" or "jsonld", letter case ignored.
std::optional<Format> formatNamed(const QString& word);
// Whether the path names a web page, which gets the data inside a page.
bool isWebPage(const QString& path);

struct Loaded {
    QList<RecipeRecord> recipes; // in the order asked, each once
    QStringList missing;         // names no recipe has, as given
    QString readFailure;         // set when the file could not be read
};
// The recipes of those names (letter case ignored).
Loaded load(TMDB& mdb, const QStringList& names);

// The file's bytes for the format; for JSON-LD a page when the path names one.
QByteArray fileBytes(const QList<RecipeRecord>& recipes, Format format, const QString& path);
// Writes the file whole or not at all; false with the reason.
bool write(const QString& path, const QList<RecipeRecord>& recipes, Format format,
           QString* error);

} // namespace RecipeExport
