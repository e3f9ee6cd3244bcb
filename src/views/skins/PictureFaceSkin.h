#pragma once

#include "views/skins/Skin.h"

// A fixed 30 by 30 face: a rectangle and a picture in its middle, alike in every state.
class PictureFaceSkin : public Skin
{
    Q_OBJECT

protected:
    PictureFaceSkin(QWidget *host, const QMetaObject &kind, const QString &picture);

    void paint(QPainter &painter, State state) override;

private:
    QString _picture;
};
