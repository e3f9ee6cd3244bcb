/*
 * Paints the plain fill that subclasses keep, extend or replace.
 */
#include "views/skins/ContainerSkin.h"

#include <QPainter>

void ContainerSkin::paint(QPainter &painter, State)
{
    painter.fillRect(host()->rect(), fill());
}
