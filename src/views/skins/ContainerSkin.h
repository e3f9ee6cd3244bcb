#pragma once

#include "views/skins/Skin.h"

// The face of a container: a background rectangle in the fill colour under the container's own
// children.
class ContainerSkin : public Skin
{
    Q_OBJECT

protected:
    ContainerSkin(QWidget *host, const QMetaObject &kind, bool hasDisabledState)
        : Skin(host, kind, hasDisabledState)
    {
    }

    void paint(QPainter &painter, State state) override;
};
