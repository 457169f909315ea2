/*
 * Pushes the wait pointer on construction and pops it on destruction, so scopes can nest.
 */
#include "ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}
