/*
 * Lays out a SplitView in landscape and portrait and checks where the menu goes: beside the
 * content, or into a callout opened from a button. The fixture fills both navigators before the
 * window is shown, with a mediator mapped to the menu screen so that a recreated screen would be
 * noticed. The last test places a Callout by itself against anchors in different spots.
 */
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "platform/Callout.h"
#include "platform/SplitView.h"
#include "platform/ViewNavigator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class MenuScreen : public QWidget
{
public:
    explicit MenuScreen(const QVariant &) { }
};

// Shared by all mediators because the map creates them and the tests never hold one. The fixture
// sets it back to zero for each test.
int s_registrations = 0;

class CountingMediator : public Mediator
{
public:
    CountingMediator(MenuScreen &, Injector &) { }

protected:
    void onRegister() override { ++s_registrations; }
};

class SplitViewTest : public ::testing::Test
{
protected:
    SplitViewTest()
    {
        // The tests read geometry and visibility right after a change, with no wait for a
        // transition.
        ViewNavigator::setAnimationsEnabled(false);
        s_registrations = 0;
        // Mapped before the push below, so that the map knows the mediator when the menu screen
        // appears.
        mediators.mapView<MenuScreen, CountingMediator>();
        split.menuNavigator()->push(ViewNavigator::factoryOf<MenuScreen>());
        // homeButton is set when the navigator runs this factory. The screen owns the button, so
        // the pointer is good only as long as that screen lives.
        split.contentNavigator()->push([this](const QVariant &) -> QWidget * {
            auto *screen = new QWidget;
            homeButton = new QPushButton(u"Home"_s, screen);
            homeButton->setGeometry(10, 10, 80, 40);
            return screen;
        });
    }
    // Carries out pending deleteLater() calls while the members below still exist; they are
    // destroyed after this body.
    ~SplitViewTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void showAt(QSize size)
    {
        split.resize(size);
        split.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&split));
    }
    Callout *callout() const { return split.findChild<Callout *>(); }

    // Declaration order matters: mediators refers to bus and injector, and split to mediators.
    // Members are destroyed in reverse, so split goes first.
    EventDispatcher bus;
    Injector injector;
    MediatorMap mediators{bus, injector};
    SplitView split{&mediators};
    QPushButton *homeButton = nullptr;
};

TEST_F(SplitViewTest, LandscapeShowsTheMenuBesideTheContentAndNoCallout)
{
    showAt({1280, 800});
    EXPECT_EQ(split.menuNavigator()->geometry(), QRect(0, 0, 350, 800));
    EXPECT_TRUE(split.menuNavigator()->isVisible());
    // The menu takes 350 of the 1280 pixels, which leaves 1280 - 350 = 930 for the content.
    EXPECT_EQ(split.contentNavigator()->geometry(), QRect(350, 0, 930, 800));

    // In landscape the request does nothing: no callout opens and the menu stays a child of the
    // split view.
    split.showMenuInCallout(homeButton);
    EXPECT_FALSE(split.isCalloutOpen());
    EXPECT_EQ(split.menuNavigator()->parentWidget(), &split);
}

TEST_F(SplitViewTest, PortraitShowsTheMenuOnlyInTheCalloutAtTheControl)
{
    showAt({800, 1280});
    EXPECT_EQ(split.contentNavigator()->geometry(), QRect(0, 0, 800, 1280));
    EXPECT_FALSE(split.menuNavigator()->isVisible());
    EXPECT_FALSE(split.isCalloutOpen());

    split.showMenuInCallout(homeButton);
    ASSERT_TRUE(split.isCalloutOpen());
    EXPECT_TRUE(split.menuNavigator()->isVisible());
    EXPECT_EQ(callout()->width(), SplitView::MenuWidth);
    const QRect button(homeButton->mapTo(&split, QPoint(0, 0)), homeButton->size());
    // QRect::bottom() is top + height - 1. A button at y 10 with height 40 has its bottom at 49,
    // so the callout starts at 50.
    EXPECT_EQ(callout()->y(), button.bottom() + 1) << "just under the control that asked";
    EXPECT_TRUE(split.rect().contains(callout()->geometry()));

    split.hideCallout();
    EXPECT_FALSE(split.isCalloutOpen());
    EXPECT_FALSE(split.menuNavigator()->isVisible());
}

TEST_F(SplitViewTest, RotatingKeepsTheMenuScreenAndClosesTheCallout)
{
    showAt({800, 1280});
    // A QPointer becomes null when its widget is deleted, so the comparison at the end fails if
    // the screen was replaced.
    QPointer<QWidget> menuScreen = split.menuNavigator()->activeView();
    split.showMenuInCallout(homeButton);

    split.resize(1280, 800);
    EXPECT_FALSE(split.isCalloutOpen());
    EXPECT_TRUE(split.menuNavigator()->isVisible());
    EXPECT_EQ(split.menuNavigator()->geometry(), QRect(0, 0, 350, 800));

    split.resize(800, 1280);
    split.showMenuInCallout(homeButton);
    EXPECT_TRUE(split.isCalloutOpen());
    EXPECT_EQ(split.menuNavigator()->activeView(), menuScreen.data()) << "moving the menu must not remake its screen";
    // The menu moved into the callout, back out and in again, yet its mediator was registered
    // once.
    EXPECT_EQ(s_registrations, 1);
}

TEST_F(SplitViewTest, PressOutsideTheCalloutClosesItButNotOneInside)
{
    showAt({800, 1280});
    split.showMenuInCallout(homeButton);

    QTest::mouseClick(split.menuNavigator()->activeView(), Qt::LeftButton);
    EXPECT_TRUE(split.isCalloutOpen());
    QTest::mouseClick(homeButton, Qt::LeftButton);
    EXPECT_TRUE(split.isCalloutOpen()) << "the control that opened it may toggle it itself";
    // The callout is 350 wide and opens near the left edge, so x 400 lies to its right, over the
    // content.
    QTest::mouseClick(split.contentNavigator()->activeView(), Qt::LeftButton, {}, QPoint(400, 900));
    EXPECT_FALSE(split.isCalloutOpen());
}

TEST(CalloutTest, StaysInsideTheSurfaceWhereverItsAnchorIs)
{
    struct Case
    {
        const char *what;
        QRect anchor;
        QRect expected;
    };
    const int m = Callout::Margin;
    // The surface is 800 by 800 and the callout asks for 200 by 300. Near the bottom, 80 pixels
    // remain below the anchor, so it goes above at 700 - 300 = 400. Near the right edge, 700 + 200
    // would pass 800, so it moves left. In the last case 300 - m is free on both sides, too little
    // for 300; below wins the tie and the height shrinks.
    const QList<Case> cases{
        {"room below", QRect(100, 100, 50, 20), QRect(100, 120, 200, 300)},
        {"near the bottom: above", QRect(100, 700, 50, 20), QRect(100, 400, 200, 300)},
        {"near the right edge: pushed left", QRect(700, 100, 50, 20), QRect(800 - m - 200, 120, 200, 300)},
        {"little room either way: the larger, shortened", QRect(100, 300, 50, 200), QRect(100, 500, 200, 300 - m)},
    };
    QWidget surface;
    surface.resize(800, 800);
    auto *anchor = new QWidget(&surface);
    Callout callout(&surface);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        anchor->setGeometry(c.anchor);
        // The same callout is shown again for each case, so position and size must be worked out
        // afresh, including after an earlier move or cut.
        callout.showAt(anchor, QSize(200, 300));
        EXPECT_EQ(callout.geometry(), c.expected);
    }
}

} // namespace
