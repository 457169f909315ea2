#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The keys of database files, derived once per distinct salt while several
// files are opened. They live only in memory and are wiped when this goes.
class DbKeys {
public:
    explicit DbKeys(const QString& password) : m_password(password) {}
    ~DbKeys();
    DbKeys(const DbKeys&) = delete;
    DbKeys& operator=(const DbKeys&) = delete;

    // The raw key text for sqlite3_key; empty when the file has no salt.
    QByteArray keyTextFor(const QString& path);

private:
    QString m_password;
    QHash<QByteArray, QByteArray> m_keyOfSalt;
};

// The key text for a new database file in folder: it takes the salt of the
// program's files already there, so all of them open with one derivation.
QByteArray New_File_Key_Text(const QString& folder, const QString& password);
