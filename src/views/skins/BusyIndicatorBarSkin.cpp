/*
 * Fills the whole host, then lays a one-pixel line over its top row, so the order matters.
 */
#include "views/skins/BusyIndicatorBarSkin.h"

#include <QPainter>

BusyIndicatorBarSkin::BusyIndicatorBarSkin(QWidget *host)
    : ContainerSkin(host, staticMetaObject, false)
{
}

void BusyIndicatorBarSkin::paint(QPainter &painter, State)
{
    const QRect rect = host()->rect();
    painter.fillRect(rect, fill());
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), line());
}
