#pragma once

#include "setup/password_change.h"

#include <QString>

// Files made by earlier versions share one salt, and so one key: a page
// copied from one into another passes its check. They get a salt each by
// being copied under the same password, all or nothing, as a password
// change copies them.
namespace FileSalts {

// Whether two of the folder's database files share a salt.
bool shared(const QString& dir);

// Gives each file its own salt when some share one; ok with an empty
// message when there was nothing to do (or the password does not open the
// files, which their open then reports).
PasswordChange::Outcome separate(const QString& dir, const QString& password);

} // namespace FileSalts
