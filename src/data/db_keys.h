#pragma once

#include "data/secret_bytes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <mutex>

// The keys of database files, derived once per distinct salt while several
// files are opened, and for the run: a later check of the files on a thread
// of its own opens them with the same keys. They live only in memory and are
// wiped when this goes. Safe to use from several threads.
class DbKeys {
public:
    explicit DbKeys(const QString& password) : m_password(password) {}
    DbKeys(const DbKeys&) = delete;
    DbKeys& operator=(const DbKeys&) = delete;

    // The password the keys are derived from (a file that refuses its key
    // is tried with it).
    const QString& password() const { return m_password; }

    // Derives the keys of these files at once, one thread per salt: each
    // file has a salt of its own, and each derivation takes its rounds.
    void deriveAll(const QStringList& paths);
    // The raw key text for sqlite3_key; empty when the file has no salt.
    SecretBytes keyTextFor(const QString& path);

private:
    const QString m_password;
    std::mutex m_lock; // over m_keyOfSalt
    std::map<QByteArray, SecretBytes> m_keyOfSalt;
};

// The key text for a new database file: a salt of its own, so that no two
// files share a key (a page moved between them would pass its check).
SecretBytes newFileKeyText(const QString& password);
