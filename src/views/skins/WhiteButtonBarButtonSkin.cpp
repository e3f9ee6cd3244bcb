/*
 * Paints one button of the bar in layers: the fill, the border picture of the state, then the
 * caption. The picture set chosen in the constructor decides both the picture's folder and its
 * margins, which must match.
 */
#include "views/skins/WhiteButtonBarButtonSkin.h"

#include "views/skins/Theme.h"

#include <QPainter>

WhiteButtonBarButtonSkin::WhiteButtonBarButtonSkin(QWidget *host, int densityClass)
    : Skin(host, staticMetaObject)
    , _pictureSet(Theme::pictureSet(densityClass))
{
}

void WhiteButtonBarButtonSkin::paint(QPainter &painter, State state)
{
    const QRect rect = host()->rect();
    painter.fillRect(rect, fill());
    // Over and Disabled have no picture of their own here and keep the up picture.
    QString picture = QStringLiteral("ButtonBarMiddleButton_up");
    if (state == State::Down)
        picture = QStringLiteral("ButtonBarMiddleButton_down");
    else if (state == State::Selected)
        picture = QStringLiteral("ButtonBarMiddleButton_selected");
    // The corners of the pictures grow with the set: 3 pixels at 160, 5 at 240, 6 at 320.
    const int margin = _pictureSet == 320 ? 6 : _pictureSet == 240 ? 5 : 3;
    Theme::paintBorder(painter, rect, Theme::picturePath(picture, _pictureSet),
                       QMargins(margin, margin, margin, margin));
    paintLabel(painter, rect);
}
