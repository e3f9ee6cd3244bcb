#pragma once

#include "views/skins/ContainerSkin.h"

// The loading bar's default face: its fill with a line along the top, alike when disabled.
class BusyIndicatorBarSkin : public ContainerSkin
{
    Q_OBJECT

public:
    explicit BusyIndicatorBarSkin(QWidget *host);

protected:
    void paint(QPainter &painter, State state) override;
};
