/*
 * Makes screens on demand from registered factories and tracks them through guarded pointers, so a
 * window deleted elsewhere reads as nullptr and is made afresh at the next request.
 */
#include "ui/screen_registry.h"

void Screen_Registry::add(const QString& name, Factory factory, bool inLayout) {
    if (!m_factories.contains(name)) {
        m_order << name;
        if (inLayout)
            m_layout << name;
    }
    // A second add() under the same name replaces the factory but keeps the first place in the
    // order and the first inLayout choice.
    m_factories.insert(name, std::move(factory));
}

QWidget* Screen_Registry::screen(const QString& name) {
    if (QWidget* made = existing(name))
        return made;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd())
        return nullptr;
    QWidget* made = (*factory)(m_owner);
    // A name the factory has set itself is kept.
    if (made && made->objectName().isEmpty())
        made->setObjectName(name);
    m_made.insert(name, made);
    return made;
}

QWidget* Screen_Registry::existing(const QString& name) const {
    return m_made.value(name).data();
}

QList<QWidget*> Screen_Registry::existingScreens() const {
    QList<QWidget*> screens;
    for (const QString& name : m_order)
        if (QWidget* made = existing(name))
            screens << made;
    return screens;
}

void Screen_Registry::reset() {
    // Screens already deleted by their owner read as null here, and deleting null does nothing.
    for (const QPointer<QWidget>& made : std::as_const(m_made))
        delete made.data();
    m_made.clear();
    m_factories.clear();
    m_order.clear();
    m_layout.clear();
    m_owner = nullptr;
}

Screen_Registry& Screens() {
    static Screen_Registry registry;
    return registry;
}
