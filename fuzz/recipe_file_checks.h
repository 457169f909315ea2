#pragma once

#include <QString>

class RecipeFileSource;

// The promises a recipe file reader makes to the import window, checked on
// whatever a fuzzer made it read: a refusal says why and lists nothing; a
// file read lists its recipes, each in a collection, with ingredient lines
// trimmed and not empty, split one for one into amounts the editor takes.
namespace RecipeFileChecks {

void check(const char* reader, const RecipeFileSource& source, bool opened, const QString& error);

} // namespace RecipeFileChecks
