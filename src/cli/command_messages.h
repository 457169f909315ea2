#pragma once

#include <QString>

// Messages several commands give, each one whole sentence for translators.
namespace CommandMessages {

// "norvane-db COMMAND: no KIND is called "NAME"".
QString noneCalled(const QString& command, const QString& kind, const QString& name);
// "norvane-db COMMAND: WORD is none of KINDS" (KINDS: the words it takes).
QString noneOf(const QString& command, const QString& word, const QString& kinds);

} // namespace CommandMessages
