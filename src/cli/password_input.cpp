/*
 * Reads one line from standard input, without its line end; at the end of input the result is a
 * null string.
 */
#include "cli/password_input.h"

#include <QTextStream>

QString passwordFromInput() {
    QTextStream in(stdin);
    return in.readLine();
}
