/*
 * Reads and writes one secret through a keyring module loaded on demand, and hands the caller the
 * reason when the load or the call fails.
 */
#include "data/system_keyring.h"

#include "data/keyring_module.h"
#include "data/program_plugin.h"

#include <QCoreApplication>

namespace {
// The module, loaded at the first question to the keyring.
KeyringInterface* keyring(QString* error) {
    return ProgramPlugin::load<KeyringInterface>(
        KeyringInterface::kFileName, QT_TRANSLATE_NOOP("ProgramPlugin", "The system keyring"),
        error);
}
} // namespace

std::optional<QString> SystemKeyring::read(QString* error) {
    QString reason;
    QString secret;
    KeyringInterface* module = keyring(&reason);
    // The null test comes first, so a module that did not load is never called.
    if (!module || !module->read(&secret, &reason, m_timeLimitMs)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    // An empty secret counts as a failure, so a returned value always holds text.
    if (secret.isEmpty()) {
        if (error)
            *error =
                QCoreApplication::translate("SystemKeyring", "the keyring holds an empty password");
        return std::nullopt;
    }
    return secret;
}

bool SystemKeyring::write(const QString& secret, QString* error) {
    QString reason;
    KeyringInterface* module = keyring(&reason);
    const bool ok = module && module->write(secret, &reason, m_timeLimitMs);
    if (!ok && error)
        *error = reason;
    return ok;
}
