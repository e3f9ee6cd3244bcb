#pragma once

#include "views/skins/Skin.h"

// The action bar: a gradient from the chrome colour down to that colour darkened by 40, at the
// background alpha (the alpha of the style sheet's colour), leaving a pixel free at top and bottom.
// The title and the buttons are the bar's own children.
class RedActionBarSkin : public Skin
{
    Q_OBJECT

public:
    explicit RedActionBarSkin(QWidget *host);

protected:
    void paint(QPainter &painter, State state) override;
};
