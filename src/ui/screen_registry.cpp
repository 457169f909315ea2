/*
 * Makes screens on demand from registered factories and remembers them through QPointers, so one
 * deleted elsewhere reads as null and is made anew at the next request.
 */
#include "ui/screen_registry.h"

void ScreenRegistry::add(const QString& name, Factory factory, bool inLayout) {
    if (!m_factories.contains(name)) {
        m_order << name;
        if (inLayout)
            m_layout << name;
    }
    // Adding a known name again replaces its factory but keeps its place and its first inLayout
    // setting.
    m_factories.insert(name, std::move(factory));
}

QWidget* ScreenRegistry::screen(const QString& name) {
    if (QWidget* made = existing(name))
        return made;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd())
        return nullptr;
    QWidget* made = (*factory)(m_owner);
    if (made && made->objectName().isEmpty())
        made->setObjectName(name);
    // Runs before the screen is stored, so existing() does not find it from inside the hook.
    if (made && m_madeHook)
        m_madeHook(made);
    m_made.insert(name, made);
    return made;
}

QWidget* ScreenRegistry::existing(const QString& name) const {
    return m_made.value(name).data();
}

QList<QWidget*> ScreenRegistry::existingScreens() const {
    QList<QWidget*> screens;
    for (const QString& name : m_order)
        if (QWidget* made = existing(name))
            screens << made;
    return screens;
}

void ScreenRegistry::reset() {
    // A screen already deleted with its parent is null here, and deleting null does nothing.
    for (const QPointer<QWidget>& made : std::as_const(m_made))
        delete made.data();
    m_made.clear();
    m_factories.clear();
    m_order.clear();
    m_layout.clear();
    m_owner = nullptr;
}
