#pragma once

#include "data/db_password.h"

#include <QMutex>
#include <QString>
#include <optional>

// The database password of one run, made by the program's and the tool's
// main and handed to what opens the files or a kitchen's server. The
// environment variable NORVANE_DB_PASSWORD wins, then Database/Password of
// the program's settings file, then the shipped default. When the setting
// names the keyring ("keyring:"), the keyring is asked once a run. Never
// logged or shown. Safe to ask from the thread that connects in the
// background.
class PasswordSession {
public:
    // store: the system keyring of the program and the tool, a fake in
    // tests; none when the setting cannot name one.
    explicit PasswordSession(DbPassword::SecretStore* store = nullptr) : m_store(store) {}
    PasswordSession(const PasswordSession&) = delete;
    PasswordSession& operator=(const PasswordSession&) = delete;

    QString password();
    // True when the password will come from the keyring (no environment
    // variable, the setting names it).
    bool fromKeyring() const;
    // Why the keyring could not be used; empty when it was not asked or
    // answered. The shipped default is never taken in its place: the
    // password is then empty until the user gives it (setRunPassword), and
    // whatever would write refuses.
    QString notice() const;
    // True when the settings name the keyring and it was asked and could not answer.
    bool keyringFailed() const;
    // The password the user typed when the keyring could not answer: used
    // for this run only, never stored.
    void setRunPassword(const QString& password);
    // For a kitchen's server that wants a password libpq found in none of
    // its own places (~/.pgpass, a service file, PGPASSWORD): the keyring's
    // (or the one typed for the run) when the settings name the keyring,
    // else none. The settings file never holds a server's password in clear.
    std::optional<QString> serverPassword();

private:
    QString keyringAnswer(); // with m_lock held

    DbPassword::SecretStore* m_store;
    mutable QMutex m_lock;
    std::optional<QString> m_answer; // asked once a run
    bool m_asked = false;
    QString m_notice;
};
