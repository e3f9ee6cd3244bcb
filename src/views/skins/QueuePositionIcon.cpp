/*
 * Scales and draws the handle; a set of 240 would give 14 by 39, since QSize rounds 13.5 up.
 */
#include "views/skins/QueuePositionIcon.h"

#include "views/skins/Theme.h"

#include <QSvgRenderer>

QSize QueuePositionIcon::size(int densityClass)
{
    return DesignSize * Theme::pictureSet(densityClass) / 160;
}

void QueuePositionIcon::paint(QPainter &painter, const QRectF &rect)
{
    Theme::picture(Theme::picturePath(QStringLiteral("QueuePositionIcon")))->render(&painter, rect);
}
