/*
 * Paints the bar from the outside in, each fill covering part of the one before.
 */
#include "views/skins/LoadingBarSkin.h"

#include <QPainter>

LoadingBarSkin::LoadingBarSkin(QWidget *host)
    : ContainerSkin(host, staticMetaObject, true)
{
}

void LoadingBarSkin::paint(QPainter &painter, State)
{
    const QRect rect = host()->rect();
    painter.fillRect(rect, brightness(fill(), -40));
    // Two rows of the darkened fill stay visible above and below, none at the sides.
    const QRect inner = rect.adjusted(0, 2, 0, -2);
    painter.fillRect(inner, fill());
    painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), 1), line());
    painter.fillRect(QRect(inner.left(), inner.bottom(), inner.width(), 1), line());
}
