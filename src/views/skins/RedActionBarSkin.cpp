/*
 * Fills the host with a vertical gradient; brightness() keeps the alpha, so both ends are equally
 * translucent.
 */
#include "views/skins/RedActionBarSkin.h"

#include <QLinearGradient>
#include <QPainter>

RedActionBarSkin::RedActionBarSkin(QWidget *host)
    : Skin(host, staticMetaObject)
{
}

void RedActionBarSkin::paint(QPainter &painter, State)
{
    // The gradient spans this inset rectangle, not the whole host.
    const QRect rect = host()->rect().adjusted(0, 1, 0, -1);
    const QColor chrome = fill();
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, chrome);
    gradient.setColorAt(1, brightness(chrome, -40));
    painter.fillRect(rect, gradient);
}
