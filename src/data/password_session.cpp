/*
 * Chooses the password for a run from the environment, the settings or the keyring. The first two
 * are read afresh at each call, while the keyring's answer and its notice are kept in members
 * guarded by m_lock.
 */
#include "data/password_session.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSettings>

namespace {
const QString kShippedDefault = QStringLiteral("72906");

QString settingValue() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(DbPassword::kSettingKey, kShippedDefault).toString();
}

// An unset variable and an empty one both give empty text, so either way the setting decides.
QString environmentPassword() {
    return QString::fromUtf8(qgetenv("NORVANE_DB_PASSWORD"));
}
} // namespace

QString PasswordSession::keyringAnswer() {
    if (!m_asked) {
        // Set before the store is read, so a failed read is not repeated at the next call either.
        m_asked = true;
        QString reason = QCoreApplication::translate("DbPassword",
                                                     "no keyring is available to this program");
        if (m_store)
            m_answer = m_store->read(&reason);
        if (!m_answer)
            m_notice = QCoreApplication::translate(
                           "DbPassword", "The database password could not be read from the "
                                         "system keyring (%1).")
                           .arg(reason);
    }
    // Never the shipped default: a caller that goes on regardless opens nothing.
    return m_answer.value_or(QString());
}

QString PasswordSession::password() {
    if (const QString fromEnvironment = environmentPassword(); !fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString setting = settingValue();
    if (setting != DbPassword::kKeyringMarker)
        return setting;
    // Held while the keyring is being asked: a second thread waits here and then gets the kept
    // answer instead of asking again.
    const QMutexLocker locker(&m_lock);
    return keyringAnswer();
}

bool PasswordSession::fromKeyring() const {
    return environmentPassword().isEmpty() && settingValue() == DbPassword::kKeyringMarker;
}

QString PasswordSession::notice() const {
    const QMutexLocker locker(&m_lock);
    return m_notice;
}

bool PasswordSession::keyringFailed() const {
    if (!fromKeyring())
        return false;
    const QMutexLocker locker(&m_lock);
    // m_asked separates a failure from a question not yet put: before the first request there is
    // no answer either, but nothing has failed.
    return m_asked && !m_answer;
}

void PasswordSession::setRunPassword(const QString& password) {
    const QMutexLocker locker(&m_lock);
    // Counting the question as asked makes keyringAnswer return the typed text without going to
    // the store, and keyringFailed turns false.
    m_asked = true;
    m_answer = password;
    m_notice.clear();
}

std::optional<QString> PasswordSession::serverPassword() {
    if (!fromKeyring())
        return std::nullopt;
    const QMutexLocker locker(&m_lock);
    const QString answer = keyringAnswer();
    // Empty text means a failed keyring or an empty secret; both become none, so the caller is not
    // handed an empty password to try.
    return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
}
