#pragma once

#include "views/skins/Skin.h"

// A face drawn as a filled rectangle and the control's label. Up and over look alike; disabled
// draws the whole face at half opacity.
class RectangleLabelSkin : public Skin
{
    Q_OBJECT

protected:
    RectangleLabelSkin(QWidget *host, const QMetaObject &kind, qreal cornerRadius);

    void paint(QPainter &painter, State state) override;

    virtual QColor faceFill(State state) const;
    // None (an invalid colour) draws the label straight on the face.
    virtual QColor labelBackground(State) const { return {}; }

private:
    qreal _cornerRadius;
};
