// MealMaster text files: the bytes decoded as the file reader decodes them,
// then read as one file.
#include "fuzz_support.h"
#include "import/mealmaster_source.h"
#include "import/recipe_text.h"
#include "recipe_file_checks.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    if (bytes.contains('\0'))
        return 0; // refused as no text file before any reader sees it
    MealMasterSource source;
    QString error;
    const bool opened = source.openText(RecipeText::decode(bytes), &error);
    RecipeFileChecks::check("MealMaster", source, opened, error);
    return 0;
}
