// Web-page recipe fixtures, kept out of the test's own file: its raw
// strings hold quotes that the meta-object compiler misreads.
#include "schema_fixtures.h"

// Covers the varied shapes of a recipe: a type given as a list, a yield as a list or a phrase, an
// HTML entity in the name, a fraction character, a bracketed can size, and the ingredients key in
// place of recipeIngredient.
QByteArray jsonFixture() {
    return QByteArray(R"json({"@context": "https://schema.org",
 "@graph": [
  {"@type": "WebSite", "name": "Our Kitchen"},
  {"@type": ["Recipe", "NewsArticle"], "name": "Mac &amp; Cheese",
   "recipeYield": ["4", "4 servings"], "recipeCategory": ["Main course", "Pasta"],
   "recipeIngredient": ["1 1/2 cups macaroni", "2 Tablespoons butter",
                        "1 (14 oz) can tomatoes", "½ tsp salt"]},
  {"@type": "Recipe", "name": "Lemonade", "recipeYield": "Makes 12",
   "ingredients": ["3 lemons", "1 cup sugar"]}
 ]})json");
}

// The recipe is in the second block, so a search must go past the first. Its tag has upper-case
// letters, an unquoted attribute and single quotes; its JSON is a list with a numeric yield.
QByteArray pageFixture() {
    return QByteArray(R"html(<!DOCTYPE html>
<html><head><title>Apple Crumble</title>
<script type="application/ld+json">{"@context": "https://schema.org", "@type": "Organization", "name": "Our Kitchen"}</script>
<SCRIPT data-id=2 TYPE='application/ld+json'>
[{"@type": "Recipe", "name": "Apple Crumble", "recipeYield": 6, "recipeCategory": "Dessert, Baking",
  "recipeIngredient": ["2-3 apples", "1 1/2 cups flour", "4 tbsp. butter"]}]
</SCRIPT>
<script src="page.js"></script>
</head><body><h1>Apple Crumble</h1></body></html>
)html");
}
