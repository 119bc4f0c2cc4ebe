#pragma once
// What the window tells assistive technologies, recorded through Qt's update hook.
// Tests that use it link Qt6::GuiPrivate.

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QList>
#include <QVariant>

// Records every accessibility event for the life of the recorder; one at a time.
class AccessibilityEvents
{
public:
    AccessibilityEvents()
    {
        s_current = this;
        QAccessible::installUpdateHandler(&record);
        // As a screen reader does when it starts listening; no public call does it.
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (!platform)
            qFatal("this platform has no accessibility");
        platform->setActive(true);
    }
    ~AccessibilityEvents()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        s_current = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;

    // How many events of the type the object sent.
    int count(const QObject *object, QAccessible::Event type) const
    {
        int n = 0;
        for (const Event &event : m_events)
            n += event.object == object && event.type == type ? 1 : 0;
        return n;
    }

    // The values the object's value events carried, in order.
    QVariantList values(const QObject *object) const
    {
        QVariantList found;
        for (const Event &event : m_events) {
            if (event.object == object && event.type == QAccessible::ValueChanged)
                found.append(event.value);
        }
        return found;
    }

    void clear() { m_events.clear(); }

private:
    struct Event
    {
        const QObject *object;
        QAccessible::Event type;
        QVariant value;
    };

    static void record(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        QVariant value;
        if (event->type() == QAccessible::ValueChanged)
            value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        s_current->m_events.append({event->object(), event->type(), value});
    }

    inline static AccessibilityEvents *s_current = nullptr;
    QList<Event> m_events;
};
