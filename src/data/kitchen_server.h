#pragma once

#include <QString>

// The setting Database/Server: the libpq connection string or URI of a
// shared kitchen's server; empty (the default) for the local files.
namespace KitchenServer {
inline constexpr const char* kSettingKey = "Database/Server";
QString setting();
// Whether a connection string or URI names a password: one given where
// others can read it (a command line, a settings file) is refused.
bool holdsPassword(const QString& connInfo);
// Whether libpq reads it at all; else why not, in libpq's words.
QString parseError(const QString& connInfo);
} // namespace KitchenServer
