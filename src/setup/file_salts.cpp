#include "setup/file_salts.h"

#include "data/cipher_key.h"
#include "data/db_files.h"
#include "data/sql_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

namespace FileSalts {

bool shared(const QString& dir) {
    QSet<QByteArray> salts;
    for (DbKind kind : DbFiles::allKinds()) {
        const QByteArray salt = CipherKey::fileSalt(QDir(dir).filePath(DbFiles::fileName(kind)));
        if (salt.isEmpty())
            continue;
        if (salts.contains(salt))
            return true;
        salts.insert(salt);
    }
    return false;
}

PasswordChange::Outcome separate(const QString& dir, const QString& password) {
    // A folder that lacks a file, or a password that does not open it, is
    // left to the open that follows, which says so in its own words.
    if (!shared(dir) || !DbFiles::missingIn(dir).isEmpty())
        return {true, QString()};
    {
        SqlDatabase main;
        if (!main.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Main)), password,
                       SqlDatabase::OpenMode::ExistingFile))
            return {true, QString()};
    }
    const PasswordChange::Outcome changed = PasswordChange::change(dir, password, password);
    if (!changed.ok)
        return {false, QCoreApplication::translate(
                           "FileSalts", "The database files could not be given a key each: %1")
                           .arg(changed.message)};
    return {true, QCoreApplication::translate("FileSalts",
                                              "Each database file now has a key of its own.")};
}

} // namespace FileSalts
