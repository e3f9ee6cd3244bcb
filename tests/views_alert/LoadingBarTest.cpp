/*
 * Checks that a loading bar drives its busy indicator only while the bar is shown, and that the
 * indicator takes its size from the density passed to the bar.
 */
#include "views/components/LoadingBar.h"
#include "views/components/NLoader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool running(const NLoader &loader)
{
    // A loader that has no timer as a direct child counts as not running, so such a loader would
    // pass the hidden checks and fail only the shown one.
    const auto *timer = loader.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    return timer && timer->isActive();
}

} // namespace

TEST(LoadingBar, StartsHiddenAndRunsItsIndicatorOnlyWhileShown)
{
    QWidget screen;
    auto *bar = new LoadingBar(240, &screen);
    (new QVBoxLayout(&screen))->addWidget(bar);
    screen.resize(480, 800);
    screen.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    ASSERT_NE(bar->busyIndicator(), nullptr);
    EXPECT_FALSE(running(*bar->busyIndicator()));

    bar->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(running(*bar->busyIndicator()));
    // The bar is compared with the width the layout leaves between its margins, not with its own
    // size hint.
    EXPECT_EQ(bar->width(), screen.contentsRect().width() - screen.layout()->contentsMargins().left()
                                    - screen.layout()->contentsMargins().right())
            << "full width";

    bar->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(running(*bar->busyIndicator()));
}

TEST(LoadingBar, IndicatorTakesItsSizeFromTheDensityClass)
{
    for (int density : {160, 240, 320}) {
        SCOPED_TRACE(density);
        LoadingBar bar(density);
        EXPECT_EQ(bar.busyIndicator()->size(), NLoader(density).sizeHint());
        EXPECT_GE(bar.sizeHint().height(), bar.busyIndicator()->height());
    }
}
