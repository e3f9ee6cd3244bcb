#pragma once

#include "views/skins/ContainerSkin.h"

// A menu: its fill inside an outer rectangle in the line colour; at least 20 by 20.
class MenuSkin : public ContainerSkin
{
    Q_OBJECT

public:
    explicit MenuSkin(QWidget *host);

protected:
    void paint(QPainter &painter, State state) override;
};
