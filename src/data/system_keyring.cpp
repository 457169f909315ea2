/*
 * Reads and writes one secret through two functions looked up in a module that is loaded on
 * demand. Both calls fetch the module through keyring(), pass it the same time limit and turn a
 * failure into an empty or false result with a reason.
 */
#include "data/system_keyring.h"

#include "data/keyring_module.h"
#include "data/lazy_library.h"

namespace {

struct Keyring {
    KeyringModule::Read read = nullptr;
    KeyringModule::Write write = nullptr;
};

// The module, loaded at the first question to the keyring.
const Keyring* keyring(QString* error) {
    return programModuleApi<Keyring>(
        KeyringModule::FileName, "The system keyring",
        [](LazyLibrary& library) {
            return Keyring{library.function<KeyringModule::Read>(KeyringModule::ReadSymbol),
                           library.function<KeyringModule::Write>(KeyringModule::WriteSymbol)};
        },
        error);
}

} // namespace

std::optional<QString> System_Keyring::Read(QString* error) {
    // Collected locally, so error may be null and stays untouched on success.
    QString reason;
    QString secret;
    const Keyring* module = keyring(&reason);
    if (!module || !module->read(&secret, &reason, Time_Limit_Ms)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    // An empty secret counts as a failure, so a returned value always holds at least one
    // character.
    if (secret.isEmpty()) {
        if (error)
            *error = QStringLiteral("the keyring holds an empty password");
        return std::nullopt;
    }
    return secret;
}

bool System_Keyring::Write(const QString& secret, QString* error) {
    QString reason;
    const Keyring* module = keyring(&reason);
    const bool ok = module && module->write(&secret, &reason, Time_Limit_Ms);
    if (!ok && error)
        *error = reason;
    return ok;
}
