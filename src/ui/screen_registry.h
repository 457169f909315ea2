#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

// Every screen known by its component name: how to make it, made on first
// use, and its place in the fixed order that the window layout saves and
// restores. Commands open screens through it and screens find each other
// through it, so no screen knows another's globals.
class ScreenRegistry {
public:
    using Factory = std::function<QWidget*(QWidget* owner)>;

    ScreenRegistry() = default;
    ScreenRegistry(const ScreenRegistry&) = delete;
    ScreenRegistry& operator=(const ScreenRegistry&) = delete;
    // Deletes the screens it made that are still there.
    ~ScreenRegistry() { reset(); }

    // Registration order is the layout order; inLayout marks the windows
    // whose places the window layout saves and restores.
    void add(const QString& name, Factory factory, bool inLayout = false);
    bool knows(const QString& name) const { return m_factories.contains(name); }
    QStringList names() const { return m_order; }
    QStringList layoutNames() const { return m_layout; }

    // Screens are made as children of the owner (the main window), so they
    // go with it; without an owner the registry deletes them on reset.
    void setOwner(QWidget* owner) {
        m_owner = owner;
        if (owner && m_madeHook)
            m_madeHook(owner);
    }
    QWidget* owner() const { return m_owner; }

    // Made on first use (again after it was closed for good); nullptr when
    // no screen of that name is registered.
    QWidget* screen(const QString& name);
    // Only one that exists now.
    QWidget* existing(const QString& name) const;
    // The screens that exist now, in layout order.
    QList<QWidget*> existingScreens() const;

    template <class T> T* screen(const QString& name) { return qobject_cast<T*>(screen(name)); }
    template <class T> T* existing(const QString& name) const {
        return qobject_cast<T*>(existing(name));
    }
    // Called with the owner and with each screen as it is made, so the run
    // can mark them as its own.
    void setMadeHook(std::function<void(QWidget*)> hook) { m_madeHook = std::move(hook); }
    // Deletes every screen made and forgets every registration.
    void reset();

private:
    QStringList m_order;
    QStringList m_layout;
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_made;
    QPointer<QWidget> m_owner;
    std::function<void(QWidget*)> m_madeHook;
};
