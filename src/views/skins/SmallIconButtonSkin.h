#pragma once

#include "views/skins/RectangleLabelSkin.h"

// A small dark button that shows one of the theme's pictures (at its 20 by 20 design size, scaled
// by the density class) in place of a caption; coloured as the dark menu buttons.
class SmallIconButtonSkin : public RectangleLabelSkin
{
    Q_OBJECT

public:
    SmallIconButtonSkin(QWidget *host, const QString &picture, int densityClass);

protected:
    void paint(QPainter &painter, State state) override;
    QColor labelBackground(State state) const override;

private:
    QString _picture;
    QSize _pictureSize;
};
