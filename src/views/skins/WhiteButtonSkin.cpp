/*
 * Paints the button in three layers, each over the last: background, border picture, caption. Only
 * Down changes the look; the other states share the gradient and the up picture.
 */
#include "views/skins/WhiteButtonSkin.h"

#include "views/skins/Theme.h"

#include <QLinearGradient>
#include <QPainter>

WhiteButtonSkin::WhiteButtonSkin(QWidget *host)
    : Skin(host, staticMetaObject)
{
}

void WhiteButtonSkin::paint(QPainter &painter, State state)
{
    const QRect rect = host()->rect();
    // The border takes a pixel at the left, top and right; the bottom also has its shadow line.
    const QRect background = rect.adjusted(1, 1, -1, -2);
    const QColor chrome = fill();
    if (state == State::Down) {
        painter.fillRect(background, chrome);
    } else {
        // The gradient runs straight down, from the lightened colour to the plain one: a channel
        // of 55 starts at 195.
        QLinearGradient gradient(background.topLeft(), background.bottomLeft());
        gradient.setColorAt(0, brightness(chrome, 70));
        gradient.setColorAt(1, chrome);
        painter.fillRect(background, gradient);
    }
    Theme::paintBorder(painter, rect,
                       Theme::picturePath(state == State::Down ? QStringLiteral("WhiteButton_down")
                                                               : QStringLiteral("WhiteButton_up")),
                       QMargins(5, 5, 5, 5));
    paintLabel(painter, background);
}
