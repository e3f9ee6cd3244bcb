#include "views/skins/LoadingSkin.h"

#include "views/skins/Theme.h"

#include <QPainter>
#include <QSvgRenderer>

LoadingSkin::LoadingSkin(QWidget *host, int densityClass)
    : ContainerSkin(host, staticMetaObject, true)
    , _pictureSet(pictureSet(densityClass))
{
}

int LoadingSkin::pictureSet(int densityClass)
{
    return densityClass == 240 || densityClass == 320 ? 240 : 160;
}

void LoadingSkin::paint(QPainter &painter, State state)
{
    ContainerSkin::paint(painter, state);
    const QRectF area(host()->rect());
    // The logo, its shadow beneath it, the title and the line, one under the other, centred as a
    // group; each is followed by a quarter of its height of space.
    QSvgRenderer *pictures[4];
    qreal total = 0;
    int i = 0;
    for (const auto *name : {"LoadingLogo", "LoadingShadow", "LoadingTitle", "LoadingLine"}) {
        pictures[i] = Theme::picture(Theme::picturePath(QString::fromLatin1(name), _pictureSet));
        total += pictures[i++]->defaultSize().height() * 1.25;
    }
    qreal y = area.center().y() - total / 2;
    for (QSvgRenderer *picture : pictures) {
        const QSizeF size = picture->defaultSize();
        picture->render(&painter, QRectF(QPointF(area.center().x() - size.width() / 2, y), size));
        y += size.height() * 1.25;
    }
}
