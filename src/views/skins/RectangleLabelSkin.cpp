/*
 * Paints the face and then the label through Skin::paintLabel(); subclasses vary the look by
 * overriding the two colour methods, which are asked anew at each paint.
 */
#include "views/skins/RectangleLabelSkin.h"

#include <QPainter>

RectangleLabelSkin::RectangleLabelSkin(QWidget *host, const QMetaObject &kind, qreal cornerRadius)
    : Skin(host, kind, true)
    , _cornerRadius(cornerRadius)
{
}

QColor RectangleLabelSkin::faceFill(State state) const
{
    return state == State::Down ? QColor(Qt::black) : fill();
}

void RectangleLabelSkin::paint(QPainter &painter, State state)
{
    const QRect rect = host()->rect();
    // Without this the painter's default pen would outline the face.
    painter.setPen(Qt::NoPen);
    painter.setBrush(faceFill(state));
    if (_cornerRadius > 0)
        painter.drawRoundedRect(QRectF(rect), _cornerRadius, _cornerRadius);
    else
        painter.drawRect(rect);
    paintLabel(painter, rect, labelBackground(state));
}
