/*
 * Turns a save conflict into a question whose buttons suit its kind, and returns the choice behind
 * the button picked.
 */
#include "ui/save_conflict.h"

#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QList>

namespace SaveConflict {

ConflictChoice ask(QWidget* parent, RowVersions::Conflict conflict, const QString& message,
                   bool copyAllowed) {
    const auto text = [](const char* source) {
        return QCoreApplication::translate("SaveConflict", source);
    };
    // Caption and choice stay paired because the index of the picked button shifts with the
    // buttons offered: Cancel is 1 for a deleted record, but 2 for a changed one that may be
    // copied.
    QList<QPair<QString, ConflictChoice>> buttons;
    if (conflict == RowVersions::Conflict::Deleted) {
        buttons << qMakePair(text("Save as New"), ConflictChoice::SaveAsNew);
    } else {
        buttons << qMakePair(text("Reload"), ConflictChoice::Reload);
        if (copyAllowed)
            buttons << qMakePair(text("Save as Copy"), ConflictChoice::SaveAsCopy);
    }
    buttons << qMakePair(text("Cancel"), ConflictChoice::Cancel);
    QStringList captions;
    for (const auto& button : buttons)
        captions << button.first;
    return buttons.at(Dialogs::choose(parent, message, captions)).second;
}

} // namespace SaveConflict
