/*
 * Carries recipes from their names to a finished file. The names become records first, repeats
 * dropped and unknown names set aside; the format and the path's ending then choose the writer,
 * and its bytes are complete in memory before the file replacement gets them.
 */
#include "export/recipe_export.h"

#include "data/folded_keys.h"
#include "data/replaced_file.h"
#include "export/mealmaster_writer.h"
#include "export/schema_recipe_writer.h"

#include <QFileInfo>
#include <QSet>

namespace RecipeExport {

std::optional<Format> formatNamed(const QString& word) {
    if (word.compare(QLatin1String("mealmaster"), Qt::CaseInsensitive) == 0)
        return Format::MealMaster;
    if (word.compare(QLatin1String("jsonld"), Qt::CaseInsensitive) == 0)
        return Format::JsonLd;
    return std::nullopt;
}

bool isWebPage(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

Loaded load(TMDB& mdb, const QStringList& names) {
    Loaded loaded;
    QSet<QString> taken;
    for (const QString& name : names) {
        // Names that differ only in letter case or outer blanks share a key: "Soup" and " soup "
        // give one recipe, at the place of the first.
        const QString key = foldKey(name.trimmed());
        if (taken.contains(key))
            continue;
        taken.insert(key);
        QString failure;
        std::optional<RecipeRecord> recipe = Recipes::load(mdb, name.trimmed(), &failure);
        if (!failure.isEmpty()) {
            loaded.readFailure = failure;
            // A failed read gives up the recipes already gathered, so part of the list cannot pass
            // for the whole.
            loaded.recipes.clear();
            return loaded;
        }
        if (recipe)
            loaded.recipes << *recipe;
        else
            loaded.missing << name;
    }
    return loaded;
}

QByteArray fileBytes(const QList<RecipeRecord>& recipes, Format format, const QString& path) {
    if (format == Format::MealMaster)
        return MealMasterWriter::text(recipes).toUtf8();
    return isWebPage(path) ? SchemaRecipeWriter::page(recipes) : SchemaRecipeWriter::json(recipes);
}

bool write(const QString& path, const QList<RecipeRecord>& recipes, Format format,
           QString* error) {
    return ReplacedFile::write(path, fileBytes(recipes, format, path),
                               ReplacedFile::Access::UserFile, error);
}

} // namespace RecipeExport
