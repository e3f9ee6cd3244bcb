/*
 * Scales and draws the chevron; a picture set of 240 would turn 20 by 20 into 30 by 30.
 */
#include "views/skins/Chevron2.h"

#include "views/skins/Theme.h"

#include <QSvgRenderer>

QSize Chevron2::size(int densityClass)
{
    return DesignSize * Theme::pictureSet(densityClass) / 160;
}

void Chevron2::paint(QPainter &painter, const QRectF &rect)
{
    Theme::picture(Theme::picturePath(QStringLiteral("Chevron2")))->render(&painter, rect);
}
