#pragma once

#include "views/skins/PictureFaceSkin.h"

// The close face of the error alert: a cross.
class CloseButtonSkin : public PictureFaceSkin
{
    Q_OBJECT

public:
    explicit CloseButtonSkin(QWidget *host)
        : PictureFaceSkin(host, staticMetaObject, QStringLiteral("Close"))
    {
    }
};
