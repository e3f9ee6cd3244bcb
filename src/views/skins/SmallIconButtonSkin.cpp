/*
 * Centres a vector picture on a dark button. The constructor resolves the path and the scaled size
 * once; paint() lets the base class draw first, then the picture goes on top.
 */
#include "views/skins/SmallIconButtonSkin.h"

#include "views/skins/DarkMenuButtonSkin.h"
#include "views/skins/Theme.h"

#include <QPainter>
#include <QSvgRenderer>

// The base gets DarkMenuButtonSkin's meta object, so that class's sheet rules colour this button.
// For class 240 the picture is 20 * 240 / 160 = 30 pixels square and the host at least 46 by 42.
SmallIconButtonSkin::SmallIconButtonSkin(QWidget *host, const QString &picture, int densityClass)
    : RectangleLabelSkin(host, DarkMenuButtonSkin::staticMetaObject, 2),
      _picture(Theme::picturePath(picture)),
      _pictureSize(QSize(20, 20) * Theme::pictureSet(densityClass) / 160)
{
    host->setMinimumSize(_pictureSize + QSize(16, 12));
}

QColor SmallIconButtonSkin::labelBackground(State state) const
{
    return state == State::Down ? QColor(Qt::black) : QColor();
}

void SmallIconButtonSkin::paint(QPainter &painter, State state)
{
    RectangleLabelSkin::paint(painter, state);
    QRectF target(QPointF(0, 0), QSizeF(_pictureSize));
    target.moveCenter(QRectF(host()->rect()).center());
    Theme::picture(_picture)->render(&painter, target);
}
