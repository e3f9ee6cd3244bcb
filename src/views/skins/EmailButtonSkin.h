#pragma once

#include "views/skins/PictureFaceSkin.h"

// The e-mail face of the error alert: an envelope.
class EmailButtonSkin : public PictureFaceSkin
{
    Q_OBJECT

public:
    explicit EmailButtonSkin(QWidget *host)
        : PictureFaceSkin(host, staticMetaObject, QStringLiteral("Email"))
    {
    }
};
