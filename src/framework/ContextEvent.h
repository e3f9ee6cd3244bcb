#pragma once

#include "framework/Event.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// The context's own notices on the application bus.
class ContextEvent : public Event
{
public:
    static inline const QString STARTUP_COMPLETE = QStringLiteral("startupComplete");

    explicit ContextEvent(const QString &type, QWidget *contextView = nullptr)
        : Event(type), _contextView(contextView)
    {
    }

    // The context's root view; null when it has none or it is gone.
    QWidget *contextView() const { return _contextView; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new ContextEvent(*this)); }

private:
    QPointer<QWidget> _contextView;
};
