/*
 * Checks that the filter signals one start for a drag or wheel turn inside the grid it was given,
 * and none for clicks, tiny moves, moves without a press, or input beside the grid. The fixture's
 * helpers send synthetic events straight to a chosen widget, and one test plays a table of
 * gestures against the same filter, so state left by one gesture can disturb the next.
 */
#include "platform/TouchInteractionFilter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace {

// A grid with a tile in it, and a widget beside the grid.
class TouchInteractionFilterTest : public ::testing::Test
{
public:
    TouchInteractionFilterTest()
    {
        window.resize(400, 400);
        grid->setGeometry(0, 0, 200, 200);
        tile->setGeometry(10, 10, 80, 80);
        beside->setGeometry(200, 0, 200, 200);
        window.show();
    }

    // Moves twice so that both steps are past the threshold: with a distance of 11 the pointer
    // goes from x 20 to 31 and then 42. A filter that counted moves instead of drags would report
    // two starts.
    void drag(QWidget *on, int distance)
    {
        const QPoint start(20, 20);
        QTest::mousePress(on, Qt::LeftButton, {}, start);
        QTest::mouseMove(on, start + QPoint(distance, 0));
        QTest::mouseMove(on, start + QPoint(2 * distance, 0));
        QTest::mouseRelease(on, Qt::LeftButton, {}, start + QPoint(2 * distance, 0));
    }
    void wheel(QWidget *on)
    {
        QWheelEvent event(QPointF(20, 20), on->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(on, &event);
    }

    QWidget window;
    QWidget *grid = new QWidget(&window);
    QWidget *tile = new QWidget(grid);
    QWidget *beside = new QWidget(&window);
    // Initialised after grid, which it needs, and destroyed before the window that owns the grid.
    TouchInteractionFilter filter{grid};
};

TEST_F(TouchInteractionFilterTest, DragsAndWheelTurnsInsideCountOnceEach)
{
    // One pixel beyond the platform's drag distance, so the first move is already a drag.
    const int far = QApplication::startDragDistance() + 1;
    struct Case
    {
        const char *what;
        std::function<void(TouchInteractionFilterTest &)> act;
        int starts;
    };
    const QList<Case> cases{
        {"a click", [](auto &t) { QTest::mouseClick(t.tile, Qt::LeftButton); }, 0},
        {"a press that barely moves", [](auto &t) { t.drag(t.tile, 1); }, 0},
        {"a drag on a tile", [far](auto &t) { t.drag(t.tile, far); }, 1},
        {"a drag on the grid itself", [far](auto &t) { t.drag(t.grid, far); }, 1},
        {"moving without a press", [far](auto &t) { QTest::mouseMove(t.tile, QPoint(20 + 3 * far, 20)); }, 0},
        {"a drag beside the grid", [far](auto &t) { t.drag(t.beside, far); }, 0},
        {"a wheel turn on a tile", [](auto &t) { t.wheel(t.tile); }, 1},
        {"a wheel turn beside the grid", [](auto &t) { t.wheel(t.beside); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy starts(&filter, &TouchInteractionFilter::touchInteractionStarted);
        c.act(*this);
        EXPECT_EQ(starts.count(), c.starts);
    }
}

} // namespace
