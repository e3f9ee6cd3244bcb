#pragma once

#include <QRectF>
#include <QSize>

class QPainter;

// The chevron at the right end of a list row. Drawn at 20 by 20 for the 160 class, larger for
// the denser classes.
class Chevron2
{
public:
    static constexpr QSize DesignSize{20, 20};

    static QSize size(int densityClass);
    static void paint(QPainter &painter, const QRectF &rect);
};
