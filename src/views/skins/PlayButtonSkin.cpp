#include "views/skins/PlayButtonSkin.h"

#include "views/skins/Theme.h"

#include <QPainter>
#include <QSvgRenderer>

PlayButtonSkin::PlayButtonSkin(QWidget *host)
    : Skin(host, staticMetaObject)
{
    host->setMinimumSize(80, 80);
    host->resize(80, 80);
}

PlayButtonSkin::~PlayButtonSkin() = default;

void PlayButtonSkin::paint(QPainter &painter, State state)
{
    const QString wanted = state == State::Down ? QStringLiteral("PlayButton_down") : QStringLiteral("PlayButton_up");
    // The picture is made again only when the state asks for the other one.
    if (wanted != _shown) {
        _shown = wanted;
        _picture = std::make_unique<QSvgRenderer>(Theme::picturePath(wanted));
    }
    // First, so that anything else of the face lies above it.
    _picture->render(&painter, QRectF(host()->rect()));
}
