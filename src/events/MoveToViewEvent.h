#pragma once

#include "framework/Event.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

// A move to a named view (a ViewUtil name) or back. relatedObject is the control that asked, where
// the tablet's menu callout opens.
class MoveToViewEvent : public Event
{
public:
    static inline const QString MOVE_TO_VIEW = QStringLiteral("moveToView");
    static inline const QString MOVE_TO_LAST_VIEW = QStringLiteral("moveToLastView");

    explicit MoveToViewEvent(const QString &type, QString view = {}, QVariant data = {},
                             QWidget *relatedObject = nullptr)
        : Event(type), _view(std::move(view)), _data(std::move(data)), _relatedObject(relatedObject)
    {
    }

    const QString &view() const { return _view; }
    const QVariant &data() const { return _data; }
    QWidget *relatedObject() const { return _relatedObject; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new MoveToViewEvent(*this)); }

private:
    QString _view;
    QVariant _data;
    QPointer<QWidget> _relatedObject; // a kept clone must not point at a control that is gone
};
