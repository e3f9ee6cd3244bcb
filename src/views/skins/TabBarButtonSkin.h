#pragma once

#include "views/skins/RectangleLabelSkin.h"

// A tab of a tab bar: a rounded rectangle in the chrome colour, black while pressed.
class TabBarButtonSkin : public RectangleLabelSkin
{
    Q_OBJECT

public:
    explicit TabBarButtonSkin(QWidget *host)
        : RectangleLabelSkin(host, staticMetaObject, 2)
    {
        host->setMinimumSize(21, 21);
    }
};
