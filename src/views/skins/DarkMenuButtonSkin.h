#pragma once

#include "views/skins/RectangleLabelSkin.h"

// A dark menu button: as a tab, and while pressed the label sits on black as well.
class DarkMenuButtonSkin : public RectangleLabelSkin
{
    Q_OBJECT

public:
    explicit DarkMenuButtonSkin(QWidget *host)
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
