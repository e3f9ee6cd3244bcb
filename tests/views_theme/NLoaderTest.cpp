/*
 * Checks the loading indicator's brightness pattern, painting, sizes, tick interval and its
 * running only while it can be seen. The indicator's timer is looked up among its children:
 * finding none means it is stopped. Tests show or hide widgets, call settle() so that the deferred
 * visibility check runs, and then fire the timer by hand with tick(), which moves the angle 30
 * degrees at a time. Skipping settle() would leave a test looking at the state before the change.
 */
#include "views/components/NLoader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Returns null while the loader is stopped, so callers assert on the result before using it.
QTimer *tickTimer(NLoader &loader)
{
    const auto timers = loader.findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    return timers.isEmpty() ? nullptr : timers.first();
}

// Lets the loader's deferred visibility check run.
void settle()
{
    QCoreApplication::processEvents();
}

// Raises the timer's timeout itself, so phases advance without waiting for real time. It needs a
// running loader.
void tick(NLoader &loader, int times = 1)
{
    QTimer *timer = tickTimer(loader);
    ASSERT_NE(timer, nullptr);
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
}

// A window, a screen part inside it, and the indicator inside that.
struct Holder {
    // Declared first because the other two are made inside it. The parents own them, so destroying
    // the window deletes both.
    QWidget window;
    QWidget *part = new QWidget(&window);
    NLoader *loader = new NLoader(160, part);

    Holder()
    {
        (new QVBoxLayout(&window))->addWidget(part);
        (new QVBoxLayout(part))->addWidget(loader);
    }
};

} // namespace

TEST(NLoader, LevelsFollowTheTrailAlongTheN)
{
    struct Case {
        int phase;
        int bright;
        std::array<int, 3> trail;
    };
    // In phase 8 square 12 has level 1, its trail 8, 7, 6 has 0.92, 0.84 and 0.76, and the other
    // squares stay at 0.68.
    for (const Case &c : {Case{0, 4, {9, 10, 11}}, Case{4, 5, {1, 2, 3}}, Case{11, 9, {10, 11, 12}},
                          Case{8, 12, {8, 7, 6}}}) {
        SCOPED_TRACE(c.phase);
        const auto levels = NLoader::levels(c.phase);
        for (int square = 1; square <= 12; ++square) {
            qreal expected = 0.68;
            if (square == c.bright)
                expected = 1;
            for (int i = 0; i < 3; ++i)
                if (square == c.trail[i])
                    expected = 0.92 - 0.08 * i;
            // Squares are numbered from 1, the array from 0.
            EXPECT_DOUBLE_EQ(levels[square - 1], expected) << "square " << square;
        }
    }
}

TEST(NLoader, DrawsScaledSquaresInCellsSeparatedByTheGap)
{
    // Stretched beyond its preferred size: the cells stretch, the gap of the density stays.
    QWidget holder;
    NLoader loader(240, &holder);
    loader.setSymbolColor(Qt::red);
    // Three columns share 60 - 2 * 3 = 54 and four rows share 80 - 3 * 3 = 71, which gives the
    // cell sizes noted here.
    loader.resize(60, 80); // cells 18 by 17.75, gap 3
    QImage image(loader.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    loader.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());

    const auto redAt = [&](int x, int y) { return qRed(image.pixel(x, y)); };
    // 3 * 20.75 is 62.25, cut to 62.
    const int row3 = 3 * (17.75 + 3); // top of the bottom row
    // Phase 0: square 4 (left column, bottom) is bright and fills its cell up to the gap.
    EXPECT_EQ(redAt(9, row3 + 9), 255);
    EXPECT_EQ(redAt(0, row3 + 1), 255);
    EXPECT_EQ(redAt(17, row3 + 1), 255);
    // The first column covers x 0 to 17 and the gap 18 to 20, so 19 must keep the black
    // background.
    EXPECT_EQ(redAt(19, row3 + 9), 0) << "the gap between the columns";
    // Square 1 (left column, top) is dim: 68% of its cell, at 68% opacity.
    EXPECT_NEAR(redAt(9, 9), 0.68 * 255, 2);
    // A square of 68% is about 12 pixels wide in a cell of 18, which leaves nearly 3 free on each
    // side when centred.
    EXPECT_EQ(redAt(1, 1), 0);
    // Square 9 (right column, top) trails right behind the bright one.
    EXPECT_NEAR(redAt(2 * 21 + 9, 9), 0.92 * 255, 2);
}

TEST(NLoader, SizeFollowsTheDensityClass)
{
    struct Case {
        int density;
        QSize size;
        qreal gap;
    };
    // The last two densities have no size of their own and take that of 160. The minimum size is
    // the same for each density.
    for (const Case &c : {Case{160, {28, 38}, 2}, Case{240, {34, 46}, 3}, Case{320, {42, 57}, 4},
                          Case{120, {28, 38}, 2}, Case{480, {28, 38}, 2}}) {
        SCOPED_TRACE(c.density);
        NLoader loader(c.density);
        EXPECT_EQ(loader.sizeHint(), c.size);
        EXPECT_EQ(loader.squaresPadding(), c.gap);
        EXPECT_EQ(loader.minimumSizeHint(), QSize(28, 38));
    }
}

TEST(NLoader, TickIntervalComesFromTheStyle)
{
    struct Case {
        const char *name;
        QString styleSheet;
        std::optional<qreal> interval;
        int expected;
    };
    const Case cases[] = {
        {"unset", {}, {}, 50},
        {"below the floor", {}, 10, 17}, // 16.6 in whole milliseconds
        {"slow", {}, 100, 100},
        {"from a style sheet", QStringLiteral("NLoader { qproperty-rotationInterval: 10; }"), {}, 17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Holder h;
        // Set before the window is shown, because Qt applies qproperty values when it first
        // polishes the widget.
        h.window.setStyleSheet(c.styleSheet);
        h.window.show();
        settle();
        if (c.interval)
            h.loader->setRotationInterval(*c.interval); // while running: takes effect at once
        ASSERT_NE(tickTimer(*h.loader), nullptr);
        EXPECT_EQ(tickTimer(*h.loader)->interval(), c.expected);
        EXPECT_TRUE(tickTimer(*h.loader)->isActive());
    }
}

TEST(NLoader, StopsWhileHiddenAndResumesAtTheSamePhase)
{
    struct Case {
        const char *hidden;
        QWidget *(*pick)(Holder &);
    };
    const Case cases[] = {
        {"itself", [](Holder &h) -> QWidget * { return h.loader; }},
        {"its screen part", [](Holder &h) { return h.part; }},
        {"its window", [](Holder &h) -> QWidget * { return &h.window; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hidden);
        Holder h;
        h.window.show();
        settle();
        // Three ticks of 30 degrees give 90.
        tick(*h.loader, 3);
        ASSERT_EQ(h.loader->angle(), 90);

        c.pick(h)->hide();
        settle();
        EXPECT_EQ(tickTimer(*h.loader), nullptr);
        EXPECT_EQ(h.loader->angle(), 90);

        c.pick(h)->show();
        settle();
        ASSERT_NE(tickTimer(*h.loader), nullptr);
        tick(*h.loader);
        // One more step from 90; a restart from the beginning would give 30.
        EXPECT_EQ(h.loader->angle(), 120);
    }
}

TEST(NLoader, WrapsAfterTwelvePhases)
{
    Holder h;
    h.window.show();
    settle();
    // 11 * 30 = 330, and the twelfth tick comes back to 0 instead of 360.
    tick(*h.loader, 11);
    EXPECT_EQ(h.loader->angle(), 330);
    tick(*h.loader);
    EXPECT_EQ(h.loader->angle(), 0);
}

TEST(NLoader, MadeUnderAHiddenHolderWaitsForIt)
{
    QWidget window;
    auto *part = new QWidget(&window);
    part->hide();
    window.show();
    auto *loader = new NLoader(160, part);
    // An explicit show() does not make a child visible while its parent is hidden, so no timer may
    // start yet.
    loader->show();
    settle();
    EXPECT_EQ(tickTimer(*loader), nullptr);

    part->show();
    settle();
    EXPECT_NE(tickTimer(*loader), nullptr);
}

TEST(NLoader, TakenOffTheScreenLeavesNoTimer)
{
    Holder h;
    h.window.show();
    settle();
    ASSERT_NE(tickTimer(*h.loader), nullptr);

    // Without a parent nobody would delete the loader, so the pointer owns it in the meantime.
    std::unique_ptr<NLoader> loose(h.loader);
    loose->setParent(nullptr);
    settle();
    EXPECT_EQ(tickTimer(*loose), nullptr);

    // A new holder on screen: running again once shown there.
    loose->setParent(h.part);
    h.part->layout()->addWidget(loose.get());
    // setParent() hides a widget, so it must be shown again under its new holder.
    loose->show();
    settle();
    EXPECT_NE(tickTimer(*loose), nullptr);
    // The part owns the loader again, so the pointer gives it up.
    loose.release();
}
