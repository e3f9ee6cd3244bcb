#pragma once

#include "views/skins/RectangleLabelSkin.h"

// The small dark menu button, which may shrink to 10 pixels wide.
class DarkMenuButtonSkinSmall : public RectangleLabelSkin
{
    Q_OBJECT

public:
    explicit DarkMenuButtonSkinSmall(QWidget *host)
        : RectangleLabelSkin(host, staticMetaObject, 2)
    {
        host->setMinimumSize(10, 21);
    }

protected:
    QColor labelBackground(State state) const override
    {
        return state == State::Down ? QColor(Qt::black) : QColor();
    }
};
