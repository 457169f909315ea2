#include "data/db_keys.h"

#include "data/cipher_key.h"
#include "data/db_files.h"

#include <QDir>

SecretBytes DbKeys::keyTextFor(const QString& path) {
    const QByteArray salt = CipherKey::fileSalt(path);
    if (salt.isEmpty())
        return SecretBytes();
    auto key = m_keyOfSalt.find(salt);
    if (key == m_keyOfSalt.end())
        key = m_keyOfSalt.emplace(salt, CipherKey::derive(m_password, salt)).first;
    return key->second.isEmpty() ? SecretBytes() : CipherKey::rawKeyText(key->second);
}

SecretBytes New_File_Key_Text(const QString& folder, const QString& password) {
    QByteArray salt;
    for (DbKind kind : DbFiles::allKinds()) {
        salt = CipherKey::fileSalt(QDir(folder).filePath(DbFiles::fileName(kind)));
        if (!salt.isEmpty())
            break;
    }
    if (salt.isEmpty())
        salt = CipherKey::newSalt();
    const SecretBytes key = CipherKey::derive(password, salt);
    return key.isEmpty() ? SecretBytes() : CipherKey::rawKeyText(key, salt);
}
