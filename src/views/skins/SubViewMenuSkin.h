#pragma once

#include "views/skins/ContainerSkin.h"

// The menu of a sub-view: its fill behind its content.
class SubViewMenuSkin : public ContainerSkin
{
    Q_OBJECT

public:
    explicit SubViewMenuSkin(QWidget *host)
        : ContainerSkin(host, staticMetaObject, true)
    {
    }
};
