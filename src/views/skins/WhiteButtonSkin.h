#pragma once

#include "views/skins/Skin.h"

// A white button: a light gradient in a bordered frame; pressed, a flat fill in the chrome colour.
class WhiteButtonSkin : public Skin
{
    Q_OBJECT

public:
    explicit WhiteButtonSkin(QWidget *host);

protected:
    void paint(QPainter &painter, State state) override;
};
