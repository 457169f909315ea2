/*
 * Builds whole translated error sentences from a command's name and the words it was given.
 */
#include "cli/command_messages.h"

#include <QCoreApplication>

namespace CommandMessages {

// One arg() call fills all the places at once, so a name holding "%1" stays as typed.
QString noneCalled(const QString& command, const QString& kind, const QString& name) {
    return QCoreApplication::translate("CommandMessages", "norvane-db %1: no %2 is called \"%3\"")
        .arg(command, kind, name);
}

QString noneOf(const QString& command, const QString& word, const QString& kinds) {
    return QCoreApplication::translate("CommandMessages", "norvane-db %1: %2 is none of %3")
        .arg(command, word, kinds);
}

} // namespace CommandMessages
