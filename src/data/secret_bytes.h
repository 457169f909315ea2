#pragma once

#include <QByteArray>
#include <QString>

// Key material: a password's bytes, a derived key, the key's text for
// SQLCipher. The buffer is never shared or copied, and it is overwritten
// with a wipe the compiler keeps before its memory is given back, so no
// freed block or later allocation still holds the secret.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(qsizetype size);
    static SecretBytes fromUtf8(const QString& text);
    ~SecretBytes();
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    bool isEmpty() const { return m_size == 0; }
    qsizetype size() const { return m_size; }
    char* data() { return m_data; }
    const char* constData() const { return m_data; }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(m_data); }
    const unsigned char* constBytes() const { return reinterpret_cast<const unsigned char*>(m_data); }

private:
    void release();

    char* m_data = nullptr;
    qsizetype m_size = 0;
};
