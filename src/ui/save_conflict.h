#pragma once

#include "data/row_versions.h"

#include <QString>

class QWidget;

// What the user does about a save that another station's save or delete of
// the record came before.
enum class ConflictChoice {
    Reload,     // drop my changes, show the stored ones
    SaveAsCopy, // keep both: mine under the first free "Name (2)"
    SaveAsNew,  // it was deleted: store mine as a new record
    Cancel,     // keep editing
};

namespace SaveConflict {
// Asks with the save's message (which names the record): Reload, Save as
// Copy (where the kind's names allow a copy) or Cancel for a record changed
// elsewhere; Save as New or Cancel for one deleted elsewhere.
ConflictChoice ask(QWidget* parent, RowVersions::Conflict conflict, const QString& message,
                   bool copyAllowed);
} // namespace SaveConflict
