#pragma once

#include "framework/Event.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

// Adding or removing a pop-up window or its modal layer. popup holds a QWidget *, the window or the
// layer. The position names repeat those of ApplicationStateModel, which is what senders use.
class PopUpWindowEvent : public Event
{
public:
    static inline const QString ADD_POPUP_WINDOW = QStringLiteral("addPopupWindow");
    static inline const QString ADD_MODAL_OVERLAY = QStringLiteral("addModalOverlay");
    static inline const QString REMOVE_POPUP_WINDOW = QStringLiteral("removePopupWindow");
    static inline const QString REMOVE_MODAL_OVERLAY = QStringLiteral("removeModalOverlay");

    static inline const QString WINDOW_POSITION_CENTER_SCREEN = QStringLiteral("centerScreen");
    static inline const QString WINDOW_POSITION_UNDER_RELATED = QStringLiteral("underRelated");
    static inline const QString WINDOW_POSITION_OVER_RELATED = QStringLiteral("overRelated");
    static inline const QString WINDOW_POSITION_LEFT_OF_RELATED = QStringLiteral("leftOfRelated");
    static inline const QString WINDOW_POSITION_RIGHT_OF_RELATED = QStringLiteral("rightOfRelated");
    static inline const QString WINDOW_FULL_SCREEN = QStringLiteral("fullScreen");

    PopUpWindowEvent(const QString &type, QVariant popup, QWidget *relatedObject = nullptr,
                     QString position = WINDOW_POSITION_CENTER_SCREEN, QVariant data = {})
        : Event(type), _popup(std::move(popup)), _relatedObject(relatedObject), _position(std::move(position)),
          _data(std::move(data))
    {
    }

    const QVariant &popup() const { return _popup; }
    QWidget *relatedObject() const { return _relatedObject; }
    const QString &position() const { return _position; }
    const QVariant &data() const { return _data; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new PopUpWindowEvent(*this)); }

private:
    QVariant _popup;
    QPointer<QWidget> _relatedObject; // a kept clone must not point at a control that is gone
    QString _position;
    QVariant _data;
};
