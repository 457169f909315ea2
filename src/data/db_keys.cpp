/*
 * Turns a password and a file's salt into SQLCipher key text, for existing files through DbKeys
 * and for new ones through New_File_Key_Text().
 */
#include "data/db_keys.h"

#include "data/cipher_key.h"
#include "data/db_files.h"

#include <QDir>

DbKeys::~DbKeys() {
    for (QByteArray& key : m_keyOfSalt)
        CipherKey::wipe(key);
    m_password.fill(QChar(0));
}

QByteArray DbKeys::keyTextFor(const QString& path) {
    const QByteArray salt = CipherKey::fileSalt(path);
    if (salt.isEmpty())
        return QByteArray();
    auto key = m_keyOfSalt.find(salt);
    // Files with an equal salt reuse this entry and skip the slow derivation.
    if (key == m_keyOfSalt.end())
        key = m_keyOfSalt.insert(salt, CipherKey::derive(m_password, salt));
    return key->isEmpty() ? QByteArray() : CipherKey::rawKeyText(*key);
}

QByteArray New_File_Key_Text(const QString& folder, const QString& password) {
    QByteArray salt;
    // The first readable salt wins, in the order MAIN, CUST, USDA.
    for (DbKind kind : DbFiles::allKinds()) {
        salt = CipherKey::fileSalt(QDir(folder).filePath(DbFiles::fileName(kind)));
        if (!salt.isEmpty())
            break;
    }
    if (salt.isEmpty())
        salt = CipherKey::newSalt();
    QByteArray key = CipherKey::derive(password, salt);
    // A new file has no salt of its own yet, so the text carries it.
    const QByteArray text = CipherKey::rawKeyText(key, salt);
    CipherKey::wipe(key);
    return text;
}
