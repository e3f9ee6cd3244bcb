#pragma once

#include "views/skins/RectangleLabelSkin.h"

// A black 105 by 40 button whose label sits on a backing of its own; pressed, the face turns
// dark grey and the backing clears.
class BlackButton : public RectangleLabelSkin
{
    Q_OBJECT

public:
    explicit BlackButton(QWidget *host)
        : RectangleLabelSkin(host, staticMetaObject, 0)
    {
        host->setFixedSize(105, 40);
    }

protected:
    QColor faceFill(State state) const override
    {
        return state == State::Down ? QColor(40, 40, 40) : fill();
    }
    QColor labelBackground(State state) const override
    {
        return state == State::Down ? QColor(Qt::transparent) : line();
    }
};
