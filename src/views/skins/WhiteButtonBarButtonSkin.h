#pragma once

#include "views/skins/Skin.h"

// A button of a white button bar: a flat chrome fill under the border picture of its state
// (up, down or selected), from the picture set of the density class.
class WhiteButtonBarButtonSkin : public Skin
{
    Q_OBJECT

public:
    WhiteButtonBarButtonSkin(QWidget *host, int densityClass);

    // 160, 240 or 320, decided once when the skin is made.
    int pictureSet() const { return _pictureSet; }

protected:
    void paint(QPainter &painter, State state) override;

private:
    int _pictureSet;
};
