#pragma once

#include <QString>

// Changes the password of the three database files together, all or
// nothing. Each file is first copied under the new password beside itself;
// only when all three copies are made and checked is a journal written and
// the copies renamed over the files. A change cut short at any moment (even
// by kill -9) leaves every file openable with the old or the new password;
// Recover then finishes it (journal written) or undoes it (not written).
namespace PasswordChange {
inline const QString kJournalName = QStringLiteral("norvane-rekey.journal");
inline const QString kCopySuffix = QStringLiteral(".rekey");

struct Outcome {
    bool ok = false;
    QString message; // for the user; never holds a password
};

Outcome Change(const QString& dir, const QString& oldPassword, const QString& newPassword);

// Empty message when no change was interrupted.
Outcome Recover(const QString& dir);

// Whether a change was cut short in the folder (its journal or a copy is
// there), so that Recover has work to do.
bool Interrupted(const QString& dir);

namespace Testing {
// The next change stops after its n-th step and leaves the folder as a kill
// there would: the copies of MAIN, CUST and USDA (steps 1 to 3), the journal
// (4), the renames of MAIN, CUST and USDA (5 to 7). 0 lets changes run whole.
void stopAfterStep(int step);
} // namespace Testing
} // namespace Password_Change
