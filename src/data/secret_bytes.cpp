/*
 * Holds secret bytes in one owned buffer that is moved but never copied, and overwrites it before
 * freeing it, both on destruction and when another secret is moved in.
 */
#include "data/secret_bytes.h"

#include <QStringEncoder>
#include <openssl/crypto.h>

#include <utility>

SecretBytes::SecretBytes(qsizetype size) : m_data(new char[size_t(size)]()), m_size(size) {}

SecretBytes SecretBytes::fromUtf8(const QString& text) {
    // Encoded straight into the secret's own buffer: the QByteArray of
    // toUtf8() would be freed unwiped.
    QStringEncoder encoder(QStringEncoder::Utf8);
    SecretBytes bytes(encoder.requiredSpace(text.size()));
    // requiredSpace() is an upper bound, so the size shrinks to the bytes really written.
    // release() wipes only those; the tail still holds the zeros from the constructor.
    bytes.m_size = encoder.appendToBuffer(bytes.m_data, text) - bytes.m_data;
    return bytes;
}

SecretBytes::~SecretBytes() {
    release();
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void SecretBytes::release() {
    if (m_data) {
        OPENSSL_cleanse(m_data, size_t(m_size));
        delete[] m_data;
    }
    m_data = nullptr;
    m_size = 0;
}
