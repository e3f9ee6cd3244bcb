#pragma once

#include "views/skins/ContainerSkin.h"

// The loading screen: its fill over the whole screen with the logo, its shadow, the title and the
// loading line, from the picture set of the density class. There is no 320 set; 320 shows 240.
class LoadingSkin : public ContainerSkin
{
    Q_OBJECT

public:
    LoadingSkin(QWidget *host, int densityClass);

    static int pictureSet(int densityClass);

protected:
    void paint(QPainter &painter, State state) override;

private:
    int _pictureSet;
};
