#include "platform/ModalLayer.h"

#include <QEvent>
#include <QPainter>

// Lying on top is what takes the presses: Qt hands a press to the topmost child under it.
ModalLayer::ModalLayer(QWidget *parent) : QWidget(parent)
{
    fillParent();
}

bool ModalLayer::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        fillParent();
    return QWidget::event(event);
}

bool ModalLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _watchedParent && event->type() == QEvent::Resize)
        setGeometry(_watchedParent->rect());
    return QWidget::eventFilter(watched, event);
}

void ModalLayer::paintEvent(QPaintEvent *)
{
    // A style sheet cannot make a fill translucent, so it is painted here.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

void ModalLayer::fillParent()
{
    if (_watchedParent)
        _watchedParent->removeEventFilter(this);
    _watchedParent = parentWidget();
    if (!_watchedParent)
        return;
    _watchedParent->installEventFilter(this);
    setGeometry(_watchedParent->rect());
}
