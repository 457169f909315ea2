#pragma once

#include <QString>

// The setting Database/Server: the libpq connection string or URI of a
// shared kitchen's server; empty (the default) for the local files.
namespace KitchenServer {
inline constexpr const char* kSettingKey = "Database/Server";
QString setting();
} // namespace KitchenServer
