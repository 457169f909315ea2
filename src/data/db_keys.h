#pragma once

#include "data/secret_bytes.h"

#include <QByteArray>
#include <QString>
#include <map>

// The keys of database files, derived once per distinct salt while several
// files are opened. They live only in memory and are wiped when this goes.
class DbKeys {
public:
    explicit DbKeys(const QString& password) : m_password(password) {}
    DbKeys(const DbKeys&) = delete;
    DbKeys& operator=(const DbKeys&) = delete;

    // The raw key text for sqlite3_key; empty when the file has no salt.
    SecretBytes keyTextFor(const QString& path);

private:
    QString m_password;
    std::map<QByteArray, SecretBytes> m_keyOfSalt;
};

// The key text for a new database file in folder: it takes the salt of the
// program's files already there, so all of them open with one derivation.
// Empty when the key could not be derived.
SecretBytes New_File_Key_Text(const QString& folder, const QString& password);
