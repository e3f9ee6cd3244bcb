#pragma once

#include "views/skins/ContainerSkin.h"

// A framed loading bar: an outer rectangle, its fill, and a line along the top and the bottom.
class LoadingBarSkin : public ContainerSkin
{
    Q_OBJECT

public:
    explicit LoadingBarSkin(QWidget *host);

protected:
    void paint(QPainter &painter, State state) override;
};
