/*
 * Watches the whole application's events and keeps those meant for one widget or its descendants.
 * A press inside arms the filter, the first move far enough from it emits the signal once, and a
 * release disarms it. Wheel events emit directly.
 */
#include "platform/TouchInteractionFilter.h"

#include <QApplication>
#include <QMouseEvent>

TouchInteractionFilter::TouchInteractionFilter(QWidget *watched)
    : QObject(watched)
    , _watched(watched)
{
    // Children take their own presses and wheel turns, so watching the widget alone misses them.
    qApp->installEventFilter(this);
}

TouchInteractionFilter::~TouchInteractionFilter()
{
    qApp->removeEventFilter(this);
}

bool TouchInteractionFilter::isInside(QObject *object) const
{
    // An application filter also sees events for objects that are not widgets, and the cast below
    // needs a widget.
    if (!_watched || !object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    return widget == _watched || _watched->isAncestorOf(widget);
}

bool TouchInteractionFilter::eventFilter(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (isInside(object)) {
            _pressed = true;
            _dragging = false;
            _pressedAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        }
        break;
    case QEvent::MouseMove:
        if (_pressed && !_dragging && isInside(object)) {
            const QPoint moved = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - _pressedAt;
            // With a drag distance of 10, a move of (6, 4) starts a drag and (6, 3) does not.
            if (moved.manhattanLength() >= QApplication::startDragDistance()) {
                _dragging = true;
                Q_EMIT touchInteractionStarted();
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        // A release outside the widget counts too, or later moves could still start a drag.
        _pressed = false;
        break;
    case QEvent::Wheel:
        if (isInside(object))
            Q_EMIT touchInteractionStarted();
        break;
    default:
        break;
    }
    // Events are only observed; their receivers still get them.
    return false;
}
