// Web-page recipe fixtures, kept out of the test's own file: its raw
// strings hold quotes that the meta-object compiler misreads.
#include "schema_fixtures.h"

// The two recipes differ in shape on purpose of coverage: the first has a list of types, a list of
// yields, an HTML entity in its name and a "½" in an ingredient; the second has plain strings and
// the older property name "ingredients".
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

// The recipe block has an upper-case tag, an unquoted attribute ahead of a single-quoted type, an
// array at the top level and a yield given as the number 6. The last script has no JSON at all.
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

// Texts are inserted unescaped, so callers pass "Mac &amp; Cheese", not a bare ampersand, and
// bytes that fit the declared iso-8859-1. The JSON-LD recipe inside the HTML comment is not part
// of the page's content.
QByteArray exportedPage(const ExportedRecipe& recipe) {
    QByteArray page =
        R"html(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml"><head>
<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1"/>
<title>)html" +
        recipe.title + R"html(</title><link rel="stylesheet" href="style.css" type="text/css"/>
</head><body>
<!-- exported by the recipe manager; <script type="application/ld+json">{"@type": "Recipe"}</script> -->
<div class="recipe" itemscope itemtype="http://schema.org/Recipe">
<div class="header">
<p class="title"><span class="label">Title:</span> <span itemprop="name">)html" +
        recipe.title +
        R"html(</span></p>
<p class="category"><span class="label">Category:</span> <span itemprop="recipeCategory">)html" +
        recipe.category + R"html(</span></p>
<p class="yields"><span class="label">Yield:</span> <span itemprop="recipeYield">)html" +
        recipe.yields + R"html(</span></p>
</div>
<div class="ing"><h3>Ingredients</h3><ul class="ing">
)html";
    // Each group becomes a list item holding its own list. A heading "Sauce" with two ingredients
    // gives one outer item and two inner ones; only the inner ones carry itemprop, so the heading
    // is not marked as an ingredient.
    for (const auto& [heading, ingredients] : recipe.groups) {
        page += "<li class=\"inggroup\">" + heading + "<ul class=\"ing\">\n";
        for (const QByteArray& ingredient : ingredients)
            page += "  <li class=\"ing\" itemprop=\"ingredients\">" + ingredient + "</li>\n";
        page += "</ul></li>\n";
    }
    page += "</ul></div>\n<div class=\"instructions\"><h3 class=\"inst\">Instructions</h3>"
            "<div itemprop=\"recipeInstructions\">";
    // All paragraphs share the single recipeInstructions element opened above, so they form one
    // property value and not one per paragraph.
    for (const QByteArray& paragraph : recipe.instructions)
        page += "<p>" + paragraph + "</p>\n";
    page += "</div></div>\n</div>\n</body></html>\n";
    return page;
}

// The instructions mix two sections with a bare string. One step has both a name and a text, and
// the topping's only step packs two HTML paragraphs into its text. Entities occur inside the JSON
// as well as in the title and body.
QByteArray howToSectionPage() {
    return QByteArray(R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Layered Bars &ndash; Our Kitchen</title>
<!-- <script type="application/ld+json">{"@type": "Recipe", "name": "An old draft"}</script> -->
<script type="application/ld+json">
{"@context": "https://schema.org", "@type": "Recipe", "name": "Layered Bars",
 "recipeYield": "16 bars", "recipeCategory": "Baking",
 "recipeIngredient": ["1 cup flour", "1 pinch salt", "2 eggs"],
 "recipeInstructions": [
  {"@type": "HowToSection", "name": "For the base", "itemListElement": [
    {"@type": "HowToStep", "text": "Mix flour &amp; salt."},
    {"@type": "HowToStep", "name": "Press", "text": "Press into a pan."}]},
  {"@type": "HowToSection", "name": "For the topping", "itemListElement": [
    {"@type": "HowToStep", "text": "<p>Beat the eggs.</p><p>Pour them over.</p>"}]},
  "Cut into 16 bars."]}
</script></head>
<body><p>Layered bars are a treat &lt;3</p></body></html>
)html");
}
