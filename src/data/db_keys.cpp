/*
 * Keeps one derived key per file salt, so the costly derivation is not repeated for a salt already
 * known. deriveAll fills the map ahead of time in parallel, and keyTextFor derives whatever is
 * still absent. The lock guards the map.
 */
#include "data/db_keys.h"

#include "data/cipher_key.h"

#include <algorithm>
#include <future>
#include <vector>

void DbKeys::deriveAll(const QStringList& paths) {
    std::vector<std::pair<QByteArray, std::future<SecretBytes>>> derivations;
    std::unique_lock lock(m_lock);
    for (const QString& path : paths) {
        const QByteArray salt = CipherKey::fileSalt(path);
        // Also looks at derivations started in this call, so two files with one salt start a
        // single thread.
        const bool known = m_keyOfSalt.count(salt) != 0 ||
                           std::any_of(derivations.begin(), derivations.end(),
                                       [&salt](const auto& d) { return d.first == salt; });
        if (salt.isEmpty() || known)
            continue;
        derivations.emplace_back(salt, std::async(std::launch::async, [this, salt] {
                                     return CipherKey::derive(m_password, salt);
                                 }));
    }
    // The rounds run unlocked: another thread's look-up of a known key need not wait.
    lock.unlock();
    std::vector<std::pair<QByteArray, SecretBytes>> derived;
    for (auto& [salt, key] : derivations)
        derived.emplace_back(salt, key.get());
    lock.lock();
    // emplace keeps an existing entry, so a key that keyTextFor added meanwhile stays.
    for (auto& [salt, key] : derived)
        m_keyOfSalt.emplace(salt, std::move(key));
}

SecretBytes DbKeys::keyTextFor(const QString& path) {
    const QByteArray salt = CipherKey::fileSalt(path);
    if (salt.isEmpty())
        return SecretBytes();
    const std::lock_guard lock(m_lock);
    auto key = m_keyOfSalt.find(salt);
    // Derived under the lock, so other callers wait instead of repeating the work.
    if (key == m_keyOfSalt.end())
        key = m_keyOfSalt.emplace(salt, CipherKey::derive(m_password, salt)).first;
    return CipherKey::rawKeyText(key->second);
}

SecretBytes newFileKeyText(const QString& password) {
    const QByteArray salt = CipherKey::newSalt();
    // The salt goes into the text because the new file has none to read yet.
    return CipherKey::rawKeyText(CipherKey::derive(password, salt), salt);
}
