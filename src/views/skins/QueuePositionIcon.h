#pragma once

#include <QRectF>
#include <QSize>

class QPainter;

// The handle of a queue row that opens the queue position menu. Drawn at 9 by 26 for the 160
// class, larger for the denser classes.
class QueuePositionIcon
{
public:
    static constexpr QSize DesignSize{9, 26};

    static QSize size(int densityClass);
    static void paint(QPainter &painter, const QRectF &rect);
};
