/*
 * Fills the host with the line colour, then covers all but a one-pixel edge with the fill.
 */
#include "views/skins/MenuSkin.h"

#include <QPainter>

MenuSkin::MenuSkin(QWidget *host)
    : ContainerSkin(host, staticMetaObject, true)
{
    host->setMinimumSize(20, 20);
}

void MenuSkin::paint(QPainter &painter, State)
{
    const QRect rect = host()->rect();
    painter.fillRect(rect, line());
    painter.fillRect(rect.adjusted(1, 1, -1, -1), fill());
}
