#pragma once

#include "views/skins/ContainerSkin.h"

// An options pop-up: its fill behind its content, at least 300 pixels wide.
class OptionsPopupSkin : public ContainerSkin
{
    Q_OBJECT

public:
    explicit OptionsPopupSkin(QWidget *host)
        : ContainerSkin(host, staticMetaObject, true)
    {
        host->setMinimumWidth(300);
    }
};
