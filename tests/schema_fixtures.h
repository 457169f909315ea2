#pragma once

#include <QByteArray>

// A JSON-LD file whose @graph holds two recipes among other things.
QByteArray jsonFixture();
// A web page with two JSON-LD blocks, of which one is a Recipe.
QByteArray pageFixture();
