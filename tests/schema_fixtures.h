#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// A JSON-LD file whose @graph holds two recipes among other things.
QByteArray jsonFixture();
// A web page with two JSON-LD blocks, of which one is a Recipe.
QByteArray pageFixture();

// A recipe as a recipe manager's HTML export writes it: schema.org
// microdata, ingredients in groups under their headings, the instructions as
// paragraphs. The texts are HTML.
struct ExportedRecipe {
    QByteArray title;
    QByteArray category;
    QByteArray yields;
    QList<QPair<QByteArray, QList<QByteArray>>> groups; // heading, ingredients
    QList<QByteArray> instructions;
};
QByteArray exportedPage(const ExportedRecipe& recipe);

// A page whose JSON-LD recipe gives its instructions in HowToSection items,
// beside a commented-out block that is no recipe of the page.
QByteArray howToSectionPage();
