#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The recipe data of a web page, read with libxml2's HTML parser, which
// copes with the markup of real pages (entities, comments, scripts,
// unclosed tags) the way browsers do.
namespace HtmlRecipeData {

// The text of a <script type="application/ld+json"> block, as the page holds it.
struct JsonLdBlock {
    QString text;
    qsizetype offset = 0; // of its first byte in the page's UTF-8 text
};

// A schema.org item written as microdata (itemscope, itemtype, itemprop),
// turned into the shape JSON-LD gives it: "@type" and one member for each
// property, a list where a property is given more than once. The texts are
// the page's, entities decoded, with a line break for each block element.
struct MicrodataRecipe {
    QJsonObject item;
    // Texts among the ingredients that belong to none of them: the headings
    // of the ingredient sections ("For the topping"), in page order.
    QStringList sectionHeadings;
};

struct Page {
    QList<JsonLdBlock> blocks;
    QList<MicrodataRecipe> recipes;
};

// The page's JSON-LD blocks and microdata recipes, in page order.
Page read(const QByteArray& utf8);

// Whether a schema.org type name ("Recipe", "http://schema.org/Recipe") is Recipe.
bool isRecipeTypeName(const QString& type);

// The text a piece of HTML shows: entities decoded, tags dropped, a line
// break for each paragraph, list item or <br>. Text without markup is
// returned as it is.
QString plainText(const QString& html);

} // namespace HtmlRecipeData
