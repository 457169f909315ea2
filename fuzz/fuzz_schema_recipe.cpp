// Saved web pages and JSON-LD files: the bytes decoded as the file reader
// decodes them, read as the file's content decides, and read as a page in
// any case, so that the HTML parser and the microdata reader see every input.
#include "fuzz_support.h"
#include "import/html_recipe_data.h"
#include "import/recipe_text.h"
#include "import/schema_recipe_source.h"
#include "recipe_file_checks.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    if (bytes.contains('\0'))
        return 0; // refused as no text file before any reader sees it
    const QString text = RecipeText::decode(bytes);
    const QString title = QStringLiteral("saved page");

    SchemaRecipeSource byContent;
    QString error;
    bool opened = byContent.openText(text, title, &error);
    RecipeFileChecks::check("schema.org", byContent, opened, error);

    SchemaRecipeSource asPage;
    error.clear();
    opened = asPage.openPage(text, title, &error);
    RecipeFileChecks::check("schema.org page", asPage, opened, error);

    // Offsets of the JSON-LD blocks point into the page, for the messages
    // that name them.
    const QByteArray utf8 = text.toUtf8();
    for (const HtmlRecipeData::JsonLdBlock& block : HtmlRecipeData::read(utf8).blocks)
        FuzzSupport::require(block.offset >= 0 && block.offset <= utf8.size(), "schema.org page",
                             QStringLiteral("a JSON-LD block at offset %1 of %2 bytes")
                                 .arg(block.offset)
                                 .arg(utf8.size()));
    return 0;
}
