#pragma once

#include "views/skins/ContainerSkin.h"

// The error alert's box: its fill behind the message and the buttons, alike when disabled.
class ErrorContainerSkin : public ContainerSkin
{
    Q_OBJECT

public:
    explicit ErrorContainerSkin(QWidget *host)
        : ContainerSkin(host, staticMetaObject, false)
    {
    }
};
