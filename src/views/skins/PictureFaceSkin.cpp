/*
 * Paints the fill and, over it, the picture whose path was worked out once in the constructor.
 */
#include "views/skins/PictureFaceSkin.h"

#include "views/skins/Theme.h"

#include <QPainter>
#include <QSvgRenderer>

PictureFaceSkin::PictureFaceSkin(QWidget *host, const QMetaObject &kind, const QString &picture)
    : Skin(host, kind)
    , _picture(Theme::picturePath(picture))
{
    host->setFixedSize(30, 30);
}

void PictureFaceSkin::paint(QPainter &painter, State)
{
    const QRect rect = host()->rect();
    painter.fillRect(rect, fill());
    QSvgRenderer *renderer = Theme::picture(_picture);
    // The picture keeps its own size: one of 20 by 20 would start 5 pixels in.
    QRectF target(QPointF(0, 0), QSizeF(renderer->defaultSize()));
    target.moveCenter(QRectF(rect).center());
    renderer->render(&painter, target);
}
