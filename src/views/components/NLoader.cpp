#include "views/components/NLoader.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

struct Measure {
    QSize preferred;
    qreal gap;
};

Measure measureFor(int densityClass)
{
    switch (densityClass) {
    case 320:
        return {{42, 57}, 4};
    case 240:
        return {{34, 46}, 3};
    default:
        return {NLoader::MinimumSize, 2};
    }
}

// Squares numbered 1 to 12 down each column; the bright square climbs the left column, runs down
// the middle one and climbs the right one.
constexpr std::array<int, 12> Path{4, 3, 2, 1, 5, 6, 7, 8, 12, 11, 10, 9};
constexpr std::array<qreal, 4> Trail{1.0, 0.92, 0.84, 0.76};
constexpr qreal Dim = 0.68;

} // namespace

NLoader::NLoader(int densityClass, QWidget *parent)
    : QWidget(parent)
{
    const Measure m = measureFor(densityClass);
    _preferred = m.preferred;
    _gap = m.gap;
    setMinimumSize(MinimumSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize NLoader::sizeHint() const
{
    return _preferred;
}

QSize NLoader::minimumSizeHint() const
{
    return MinimumSize;
}

std::array<qreal, 12> NLoader::levels(int phase)
{
    std::array<qreal, 12> result;
    result.fill(Dim);
    const int n = int(Path.size());
    for (int back = 0; back < int(Trail.size()); ++back) {
        const int step = ((phase - back) % n + n) % n;
        result[Path[step] - 1] = Trail[back];
    }
    return result;
}

void NLoader::setRotationInterval(qreal milliseconds)
{
    _rotationInterval = milliseconds;
    restartIfRunning();
}

void NLoader::unsetRotationInterval()
{
    _rotationInterval.reset();
    restartIfRunning();
}

void NLoader::setSymbolColor(const QColor &color)
{
    if (color == _symbolColor)
        return;
    _symbolColor = color;
    update();
}

void NLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal cellWidth = (width() - 2 * _gap) / 3;
    const qreal cellHeight = (height() - 3 * _gap) / 4;
    const std::array<qreal, 12> level = levels(int(_angle / 30));
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 4; ++row) {
            const qreal l = level[column * 4 + row];
            const qreal w = l * cellWidth;
            const qreal h = l * cellHeight;
            const qreal x = column * (cellWidth + _gap) + (cellWidth - w) / 2;
            const qreal y = row * (cellHeight + _gap) + (cellHeight - h) / 2;
            QColor c = _symbolColor;
            c.setAlphaF(float(c.alphaF() * l));
            painter.fillRect(QRectF(x, y, w, h), c);
        }
    }
}

void NLoader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    visibilityMayHaveChanged();
}

// Qt sends hide and show events to every child when an ancestor is hidden or shown, so no
// subscription on the ancestors is needed, and none can be left behind.
void NLoader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    visibilityMayHaveChanged();
}

void NLoader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        // A move to another holder (or off the screen) may leave the timer with nothing to show.
        visibilityMayHaveChanged();
    } else if (event->type() == QEvent::StyleChange) {
        restartIfRunning();
        update();
    }
}

// Many notices can arrive in one go (a whole screen hidden); the answer is worked out once, later.
void NLoader::visibilityMayHaveChanged()
{
    if (_visibilityChanged)
        return;
    _visibilityChanged = true;
    QTimer::singleShot(0, this, &NLoader::updateAnimation);
}

void NLoader::updateAnimation()
{
    if (!_visibilityChanged)
        return;
    _visibilityChanged = false;
    // isVisible() holds only while this and every ancestor are shown and the window is on screen.
    if (isVisible())
        startAnimation();
    else
        stopAnimation();
}

void NLoader::startAnimation()
{
    if (!_timer) {
        _timer = new QTimer(this);
        _timer->setTimerType(Qt::PreciseTimer);
        // QTimer counts whole milliseconds; 16.6 becomes 17.
        _timer->setInterval(int(std::ceil(std::max(rotationInterval(), MinimumTick))));
        connect(_timer, &QTimer::timeout, this, &NLoader::tick);
    }
    if (!_timer->isActive())
        _timer->start();
}

// The angle stays, so the animation goes on from the same phase when it starts again.
void NLoader::stopAnimation()
{
    delete _timer;
    _timer = nullptr;
}

void NLoader::restartIfRunning()
{
    if (!_timer)
        return;
    stopAnimation();
    startAnimation();
}

void NLoader::tick()
{
    _angle += 30;
    if (_angle >= 360)
        _angle = 0;
    repaint();
}
