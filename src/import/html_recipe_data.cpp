/*
 * Pulls recipe data out of HTML: JSON-LD script blocks, microdata recipes, and the plain text of a
 * marked-up string. read parses the page once and walks the tree twice, first with findBlocks for
 * the scripts, then with MicrodataReader for the itemscope elements. Its result holds copies, so
 * the tree can be freed at the end of the call. plainText parses a small document of its own.
 * shownText, which turns markup into lines, serves both plainText and the property values.
 */
#include "import/html_recipe_data.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>

namespace {

// Deeper markup is not walked, so a hostile page cannot exhaust the stack;
// no recipe sits this deep.
constexpr int kMaxDepth = 256;

// A Doc owns its whole tree. The node pointers gathered during a walk are borrowed from it and
// must not outlive it.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parse(const QByteArray& utf8) {
    // The text is decoded already; a <meta charset> must not decode it again.
    // Large pages carry JSON-LD blocks beyond libxml2's usual 10 MB per text.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                        HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;
    // Recovery builds a tree even from broken markup, the two silencing options keep the parser
    // from printing its complaints, and NONET keeps it off the network. The result may still be
    // null, which callers check.
    return Doc(htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", options));
}

// A null pointer gives an empty string, so nodes without content need no check by the caller.
QString fromXml(const xmlChar* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

bool isElement(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE;
}

bool isText(const xmlNode* node) {
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

QString nameOf(const xmlNode* node) {
    return fromXml(node->name).toLower();
}

// Tests presence, not value: itemscope is usually written without a value, and attribute would
// then return the same empty string as for a missing one.
bool hasAttribute(const xmlNode* node, const char* name) {
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// Empty when the element has no such attribute.
QString attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    QString text = fromXml(value);
    // xmlGetProp returns a string the caller owns, so it is freed once its text has been copied.
    xmlFree(value);
    return text;
}

// Gathers the raw text of everything under the node, with no regard to blocks or hidden elements,
// unlike shownText. The library's copy is freed here too.
QString contentOf(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    QString text = fromXml(content);
    xmlFree(content);
    return text;
}

bool isBlock(const QString& name) {
    static const QSet<QString> kBlocks = {
        "p",  "div", "li", "ul", "ol", "h1",    "h2",      "h3",      "h4",     "h5",
        "h6", "tr",  "dt", "dd", "dl", "table", "section", "article", "header", "footer"};
    return kBlocks.contains(name);
}

bool isHidden(const QString& name) {
    return name == QLatin1String("script") || name == QLatin1String("style") ||
           name == QLatin1String("template");
}

// What the markup shows, with "\n" at block boundaries. In a page the
// source's own line breaks are blanks; in a text handed in as HTML they
// stand as written.
void appendShown(const xmlNode* parent, bool keepBreaks, int depth, QString& out) {
    // Cuts off only the branch that is too deep; its shallower siblings are still read.
    if (depth > kMaxDepth)
        return;
    for (const xmlNode* child = parent->children; child; child = child->next) {
        if (isText(child)) {
            QString text = fromXml(child->content);
            // Done before the text is added, so that in a page the line breaks in out come only
            // from br and block elements.
            if (!keepBreaks)
                text.replace(QLatin1Char('\n'), QLatin1Char(' '))
                    .replace(QLatin1Char('\r'), QLatin1Char(' '));
            out += text;
            continue;
        }
        if (!isElement(child))
            continue;
        const QString name = nameOf(child);
        if (isHidden(name))
            continue;
        if (name == QLatin1String("br")) {
            out += QLatin1Char('\n');
            continue;
        }
        const bool block = isBlock(name);
        // A break goes on both sides, so text before or after the block cannot run into it. Nested
        // blocks give several breaks in a row, which shownText drops as blank lines.
        if (block)
            out += QLatin1Char('\n');
        appendShown(child, keepBreaks, depth + 1, out);
        if (block)
            out += QLatin1Char('\n');
    }
}

// The lines shown, each with its blanks collapsed, blank ones dropped.
QString shownText(const xmlNode* node, bool keepBreaks) {
    QString shown;
    appendShown(node, keepBreaks, 0, shown);
    // A list with the items "2 eggs" and "1 cup milk" arrives with doubled breaks around each item
    // and leaves as two lines with one break between them.
    QStringList lines;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        if (const QString cleaned = line.simplified(); !cleaned.isEmpty())
            lines.append(cleaned);
    return lines.join(QLatin1Char('\n'));
}

// A microdata property's value as an element gives it.
QString propertyValue(const xmlNode* node) {
    // Elements whose value sits in an attribute instead of their text. A link is returned as the
    // page writes it, not resolved against the page's address.
    static const QHash<QString, const char*> kValueAttributes = {
        {"meta", "content"}, {"a", "href"},      {"link", "href"},    {"area", "href"},
        {"img", "src"},      {"audio", "src"},   {"video", "src"},    {"source", "src"},
        {"embed", "src"},    {"iframe", "src"},  {"track", "src"},    {"object", "data"},
        {"data", "value"},   {"meter", "value"}, {"time", "datetime"}};
    const QString name = nameOf(node);
    // A <time> without datetime gives its text.
    if (const char* wanted = kValueAttributes.value(name, nullptr);
        wanted && (name != QLatin1String("time") || hasAttribute(node, wanted)))
        return attribute(node, wanted).trimmed();
    // Elements in the table other than time do not get here: without their attribute they give an
    // empty string, not their text.
    return shownText(node, false);
}

// Splits at any run of blanks. Skipping empty parts makes an empty text give an empty list instead
// of one empty name, and callers test for that.
QStringList words(const QString& text) {
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Turns microdata into JSON objects shaped like JSON-LD, with an "@type" key and one key per
// property. findRecipes looks for the recipe elements, itemOf builds one object, and
// collectProperties fills it, calling itemOf again for nested items.
class MicrodataReader {
public:
    QList<HtmlRecipeData::MicrodataRecipe> recipes;

    void findRecipes(const xmlNode* parent, int depth) {
        if (depth > kMaxDepth)
            return;
        for (const xmlNode* child = parent->children; child; child = child->next) {
            if (!isElement(child))
                continue;
            if (hasAttribute(child, "itemscope") && namesRecipe(attribute(child, "itemtype"))) {
                HtmlRecipeData::MicrodataRecipe recipe;
                QList<const xmlNode*> ingredients;
                recipe.item = itemOf(child, depth, &ingredients);
                recipe.sectionHeadings = headingsAmong(ingredients);
                recipes.append(recipe);
                // The inside of a recipe is not searched again, so a recipe nested in it is no
                // entry of its own. Items of other types are walked through, so a recipe within
                // one is found.
                continue;
            }
            findRecipes(child, depth + 1);
        }
    }

private:
    static bool namesRecipe(const QString& types) {
        for (const QString& type : words(types))
            if (HtmlRecipeData::isRecipeTypeName(type))
                return true;
        return false;
    }

    // The item of an itemscope element; its ingredient elements, when asked for.
    QJsonObject itemOf(const xmlNode* scope, int depth, QList<const xmlNode*>* ingredients) {
        // Values gather by name from the whole scope, while order lists each name once, when it is
        // first met.
        QHash<QString, QJsonArray> properties;
        QStringList order;
        collectProperties(scope, depth + 1, properties, order, ingredients);
        QJsonObject item;
        const QStringList types = words(attribute(scope, "itemtype"));
        if (!types.isEmpty())
            item.insert(QStringLiteral("@type"),
                        types.size() == 1 ? QJsonValue(types.first())
                                          : QJsonValue(QJsonArray::fromStringList(types)));
        for (const QString& name : order) {
            // A single value stands alone and several become an array: one recipeIngredient gives
            // a string, two give an array of two. Readers of the item must accept both forms.
            const QJsonArray& values = properties[name];
            item.insert(name, values.size() == 1 ? values.first() : QJsonValue(values));
        }
        return item;
    }

    void collectProperties(const xmlNode* parent, int depth, QHash<QString, QJsonArray>& properties,
                           QStringList& order, QList<const xmlNode*>* ingredients) {
        if (depth > kMaxDepth)
            return;
        for (const xmlNode* child = parent->children; child; child = child->next) {
            if (!isElement(child))
                continue;
            const bool scope = hasAttribute(child, "itemscope");
            const QStringList names = words(attribute(child, "itemprop"));
            if (!names.isEmpty()) {
                // A nested item becomes an object of its own. It gets a null list, so its
                // ingredients are not counted among those of the outer recipe.
                const QJsonValue value = scope ? QJsonValue(itemOf(child, depth, nullptr))
                                               : QJsonValue(propertyValue(child));
                // One itemprop may hold several names, and each of them receives the same value.
                for (const QString& name : names) {
                    if (!properties.contains(name))
                        order.append(name);
                    properties[name].append(value);
                    // Both the current schema.org name and the older one count. The walk follows
                    // the page, so the elements are stored in page order, which headingsAmong
                    // relies on to find the last.
                    if (ingredients && (name == QLatin1String("recipeIngredient") ||
                                        name == QLatin1String("ingredients")))
                        ingredients->append(child);
                }
            }
            // What lies inside a nested scope belongs to that scope: the name within an author
            // item goes into the author, not the recipe. Inside a plain property the walk goes on,
            // since it may hold further properties.
            if (!scope)
                collectProperties(child, depth + 1, properties, order, ingredients);
        }
    }

    // The path from the document down to the node itself, so two paths can be compared from the
    // front.
    static QList<const xmlNode*> ancestry(const xmlNode* node) {
        QList<const xmlNode*> path;
        for (; node; node = node->parent)
            path.prepend(node);
        return path;
    }

    // Texts that stand between the ingredients and belong to none: they lie
    // within the nearest element holding all of them, before the last one.
    static QStringList headingsAmong(const QList<const xmlNode*>& ingredients) {
        if (ingredients.size() < 2)
            return {};
        QList<const xmlNode*> common = ancestry(ingredients.first());
        // Keeps the part of the path that all ingredients share. If two items have the path
        // document, html, body, ul and then their own li, the first four remain and ul is the
        // element to search.
        for (const xmlNode* ingredient : ingredients) {
            const QList<const xmlNode*> path = ancestry(ingredient);
            qsizetype shared = 0;
            while (shared < common.size() && shared < path.size() && common[shared] == path[shared])
                ++shared;
            common = common.mid(0, shared);
        }
        if (common.isEmpty())
            return {};
        QString shown;
        bool done = false;
        // With "Dough", an ingredient, "Icing" and a last ingredient in a row, the headings are
        // "Dough" and "Icing"; text after the last ingredient is not reached.
        appendOutside(common.last(), ingredients.last(), 0, shown, done);
        QStringList headings;
        for (const QString& line : shown.split(QLatin1Char('\n')))
            if (const QString heading = line.simplified(); !heading.isEmpty())
                headings.append(heading);
        return headings;
    }

    // The text outside any property, up to the element last.
    static void appendOutside(const xmlNode* parent, const xmlNode* last, int depth, QString& out,
                              bool& done) {
        if (depth > kMaxDepth)
            return;
        for (const xmlNode* child = parent->children; child && !done; child = child->next) {
            if (child == last) {
                // The flag is shared by all levels of the recursion, so the loops of the enclosing
                // elements stop as well.
                done = true;
                return;
            }
            if (isText(child)) {
                // A line break inside a text is only layout; left in, it would split one heading
                // into two.
                out += fromXml(child->content).replace(QLatin1Char('\n'), QLatin1Char(' '));
                continue;
            }
            if (!isElement(child) || isHidden(nameOf(child)))
                continue;
            // The breaks are added even for a property that is skipped, so the texts before and
            // after it stay separate headings.
            out += QLatin1Char('\n');
            if (!hasAttribute(child, "itemprop") && !hasAttribute(child, "itemscope"))
                appendOutside(child, last, depth + 1, out, done);
            out += QLatin1Char('\n');
        }
    }
};

// Ignores case and outer blanks, but the rest must match in full: a type followed by a parameter
// is not taken.
bool isJsonLd(const xmlNode* script) {
    return attribute(script, "type")
               .trimmed()
               .compare(QLatin1String("application/ld+json"), Qt::CaseInsensitive) == 0;
}

void findBlocks(const xmlNode* parent, int depth, const QByteArray& utf8, qsizetype& searchFrom,
                QList<HtmlRecipeData::JsonLdBlock>& blocks) {
    if (depth > kMaxDepth)
        return;
    for (const xmlNode* child = parent->children; child; child = child->next) {
        if (!isElement(child))
            continue;
        if (nameOf(child) == QLatin1String("script")) {
            if (!isJsonLd(child))
                continue;
            const QString text = contentOf(child);
            // The parser keeps a script's text as the page writes it, so it
            // is found in the page, for offsets in messages.
            const qsizetype at = utf8.indexOf(text.toUtf8(), searchFrom);
            // The next search starts one byte past this match, so a later block with the same text
            // gets its own offset. A match at 500 makes it start at 501. A text that is not found
            // gets offset 0 and leaves the start as it was.
            if (at >= 0)
                searchFrom = at + 1;
            blocks.append({text, at < 0 ? 0 : at});
            continue;
        }
        findBlocks(child, depth + 1, utf8, searchFrom, blocks);
    }
}

} // namespace

namespace HtmlRecipeData {

// Accepts the bare name or one after a slash or colon: "schema:Recipe" passes, "MyRecipe" and
// "recipe" do not.
bool isRecipeTypeName(const QString& type) {
    return type == QLatin1String("Recipe") || type.endsWith(QLatin1String("/Recipe")) ||
           type.endsWith(QLatin1String(":Recipe"));
}

Page read(const QByteArray& utf8) {
    Page page;
    const Doc doc = parse(utf8);
    if (!doc)
        return page;
    // libxml2 lays out the first fields of a document like those of a node, children and parent
    // included, so the walks can start at the document itself.
    const xmlNode* top = reinterpret_cast<const xmlNode*>(doc.get());
    qsizetype searchFrom = 0;
    findBlocks(top, 0, utf8, searchFrom, page.blocks);
    MicrodataReader microdata;
    microdata.findRecipes(top, 0);
    page.recipes = microdata.recipes;
    return page;
}

// Text with neither sign holds no tag or entity and comes back untouched, blanks included. Other
// text comes back as trimmed lines without blank ones, or unchanged if it cannot be parsed.
QString plainText(const QString& html) {
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html;
    const Doc doc = parse(QByteArray("<html><body>") + html.toUtf8() + "</body></html>");
    if (!doc)
        return html;
    return shownText(reinterpret_cast<const xmlNode*>(doc.get()), true);
}

} // namespace HtmlRecipeData
