#pragma once

#include "views/skins/RectangleLabelSkin.h"

// The large dark menu button; the style sheet gives it its larger label.
class DarkMenuButtonSkinLarge : public RectangleLabelSkin
{
    Q_OBJECT

public:
    explicit DarkMenuButtonSkinLarge(QWidget *host)
        : RectangleLabelSkin(host, staticMetaObject, 2)
    {
        host->setMinimumSize(21, 21);
    }

protected:
    QColor labelBackground(State state) const override
    {
        return state == State::Down ? QColor(Qt::black) : QColor();
    }
};
