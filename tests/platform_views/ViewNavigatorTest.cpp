/*
 * Drives a navigator through pushes, pops and replacements and checks which screens exist, which
 * is active, and in what order their mediators and the activation signals come and go. Mediators
 * and signal handlers append to one shared log, which tests empty with take() and compare as a
 * whole, so the order of lines is part of what is checked. Screens are deleted later rather than
 * at once, so a test has to flush deferred deletes before it asks whether a screen is gone.
 * Animations are off by default to make operations complete at once; the slide tests switch them
 * on after setting up their screens.
 */
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "platform/ViewNavigator.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Wrapped in a type of its own so that the injector can hand the same log to the mediators by
// type.
struct Log
{
    QStringList lines;
};

// A screen that shows the name it was made with.
class NamedScreen : public QWidget
{
public:
    // The object name carries the same text, which lets nameOf() identify a screen through a plain
    // QWidget pointer.
    explicit NamedScreen(const QVariant &data) : name(data.toString()) { setObjectName(name); }
    const QString name;
};

// Leaves "+name" in the log when registered and "-name" when removed. The name is copied at
// construction, so onRemove() does not have to read the view.
class LoggingMediator : public Mediator
{
public:
    LoggingMediator(NamedScreen &view, Injector &injector) : _log(injector.get<Log>()), _name(view.name) { }

public:
    void onRegister() override { _log.lines << u"+"_s + _name; }
    void onRemove() override { _log.lines << u"-"_s + _name; }

private:
    Log &_log;
    QString _name;
};

// The tests mostly run without an event loop, where deleteLater() has no effect yet. The null
// receiver delivers the pending deletions of all objects in this thread.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString nameOf(QWidget *view)
{
    return view ? view->objectName() : u"(none)"_s;
}

class ViewNavigatorTest : public ::testing::Test
{
public:
    // The signals are connected before the first push, so the log misses no activation. The
    // animation switch is static and outlives the fixture, which is why the destructor turns it
    // off again for the next test.
    ViewNavigatorTest()
    {
        ViewNavigator::setAnimationsEnabled(false);
        injector.registerInstance(log);
        mediators.mapView<NamedScreen, LoggingMediator>();
        navigator.resize(480, 800);
        QObject::connect(&navigator, &ViewNavigator::viewActivated, [this](QWidget *view) {
            log.lines << u"active "_s + nameOf(view);
        });
        QObject::connect(&navigator, &ViewNavigator::viewDeactivated, [this](QWidget *view) {
            log.lines << u"inactive "_s + nameOf(view);
        });
    }
    ~ViewNavigatorTest() override
    {
        ViewNavigator::setAnimationsEnabled(false);
        processDeferredDeletes();
    }

    bool push(const QString &name, ViewNavigator::Transition transition = ViewNavigator::Transition::Default)
    {
        return navigator.push(ViewNavigator::factoryOf<NamedScreen>(), name, transition);
    }
    // Returns the lines and leaves the log empty, so the next comparison sees just what happened
    // since.
    QStringList take() { return std::exchange(log.lines, {}); }

    // Declaration order matters: members are destroyed in reverse, so the navigator goes first,
    // while the mediator map, the injector and the log its handlers write to still exist.
    Log log;
    EventDispatcher bus;
    Injector injector;
    MediatorMap mediators{bus, injector};
    ViewNavigator navigator{&mediators};
};

TEST_F(ViewNavigatorTest, CoveredScreenIsDestroyedAndMadeAgainFromItsDataOnBack)
{
    push(u"first"_s);
    // A QPointer turns null when the widget is destroyed, which a raw pointer could not show.
    QPointer<QWidget> first = navigator.activeView();
    push(u"second"_s);
    processDeferredDeletes();

    EXPECT_TRUE(first.isNull());
    // The new screen is made and registered before the old one hears that it is inactive, and it
    // becomes active after the old mediator has been removed.
    EXPECT_EQ(take(), (QStringList{u"+first"_s, u"active first"_s, u"+second"_s, u"inactive first"_s,
                                   u"-first"_s, u"active second"_s}));

    ASSERT_TRUE(navigator.pop());
    processDeferredDeletes();
    EXPECT_EQ(nameOf(navigator.activeView()), u"first"_s);
    EXPECT_EQ(navigator.activeData(), QVariant(u"first"_s));
    EXPECT_TRUE(mediators.hasMediatorFor(navigator.activeView()));
    // Going back differs from a push: the leaving screen is deactivated first, then the earlier
    // one is made anew from its stored data, hence a second "+first".
    EXPECT_EQ(take(), (QStringList{u"inactive second"_s, u"+first"_s, u"-second"_s, u"active first"_s}));
    // Only the top screen exists.
    EXPECT_EQ(navigator.findChildren<NamedScreen *>(Qt::FindDirectChildrenOnly).size(), 1);
}

// Whether each operation changed the stack: the scroll positions kept beside it rely on this.
TEST_F(ViewNavigatorTest, EachOperationReportsWhetherTheStackChanged)
{
    struct Case
    {
        const char *what;
        int screensBefore;
        std::function<bool(ViewNavigatorTest &)> operation;
        bool changed;
        int screensAfter;
        QString top;
    };
    // A factory that returns null is how a screen that cannot be made is expressed. The navigator
    // must then keep its stack as it was.
    const ViewNavigator::Factory nothing = [](const QVariant &) -> QWidget * { return nullptr; };
    const QList<Case> cases{
        {"pop with no screen", 0, [](auto &t) { return t.navigator.pop(); }, false, 0, u"(none)"_s},
        {"pop on the only screen", 1, [](auto &t) { return t.navigator.pop(); }, false, 1, u"s0"_s},
        {"pop on two", 2, [](auto &t) { return t.navigator.pop(); }, true, 1, u"s0"_s},
        {"pop to first on the only screen", 1, [](auto &t) { return t.navigator.popToFirst(); }, false, 1, u"s0"_s},
        {"pop to first on three", 3, [](auto &t) { return t.navigator.popToFirst(); }, true, 1, u"s0"_s},
        {"push", 1, [](auto &t) { return t.push(u"new"_s); }, true, 2, u"new"_s},
        {"push of a screen that cannot be made", 2, [nothing](auto &t) { return t.navigator.push(nothing); }, false, 2, u"s1"_s},
        {"replace all of three", 3, [](auto &t) { return t.navigator.replaceAll(ViewNavigator::factoryOf<NamedScreen>(), u"new"_s); }, true, 1, u"new"_s},
        {"replace all with a screen that cannot be made", 2, [nothing](auto &t) { return t.navigator.replaceAll(nothing); }, false, 2, u"s1"_s},
        {"remove all", 2, [](auto &t) { t.navigator.removeAll(); return true; }, true, 0, u"(none)"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        navigator.removeAll();
        // Names count from the bottom: three screens are s0, s1 and s2, so popping to the first
        // leaves s0 on top.
        for (int i = 0; i < c.screensBefore; ++i)
            push(u"s"_s + QString::number(i));
        // Clears away deletions and log lines of the setup, so that an empty log after a refused
        // operation really means that nothing happened.
        processDeferredDeletes();
        take();

        EXPECT_EQ(c.operation(*this), c.changed);
        processDeferredDeletes();
        EXPECT_EQ(navigator.length(), c.screensAfter);
        EXPECT_EQ(nameOf(navigator.activeView()), c.top);
        if (!c.changed) {
            EXPECT_EQ(take(), QStringList()) << "a refused operation must not touch the screens";
        }
        // Exactly the top screen has a mediator, every other one is gone.
        EXPECT_EQ(navigator.findChildren<NamedScreen *>(Qt::FindDirectChildrenOnly).size(), c.screensAfter ? 1 : 0);
    }
}

TEST_F(ViewNavigatorTest, RemoveAllTakesTheTopScreensMediatorAlong)
{
    push(u"a"_s);
    push(u"b"_s);
    take();
    navigator.removeAll();
    // Screen a does not appear: its mediator was removed when b covered it, and take() has dropped
    // that line.
    EXPECT_EQ(take(), (QStringList{u"inactive b"_s, u"-b"_s}));
    EXPECT_EQ(navigator.activeView(), nullptr);
}

TEST_F(ViewNavigatorTest, ScreenMayPopItselfFromItsOwnButton)
{
    push(u"a"_s);
    // Made ahead of the push so that the test can hold its button. A factory handing out one ready
    // widget works here because b is never covered and so never made a second time.
    auto *screen = new NamedScreen(u"b"_s);
    auto *back = new QPushButton(u"Back"_s, screen);
    QObject::connect(back, &QPushButton::clicked, &navigator, [this] { navigator.pop(); });
    navigator.push([screen](const QVariant &) -> QWidget * { return screen; });
    navigator.show();

    // The handler pops the screen while its own button is still delivering the click. The screen
    // has to survive until that returns, and the flush afterwards carries out the deletion.
    QTest::mouseClick(back, Qt::LeftButton);
    processDeferredDeletes();
    EXPECT_EQ(nameOf(navigator.activeView()), u"a"_s);
}

TEST_F(ViewNavigatorTest, NavigatorOfFindsTheNavigatorFromInsideAScreen)
{
    push(u"a"_s);
    // Two levels below the screen, so the search must climb several parents. Given the navigator
    // itself it finds null, since no navigator lies above it.
    auto *inner = new QWidget(new QWidget(navigator.activeView()));
    EXPECT_EQ(ViewNavigator::navigatorOf(inner), &navigator);
    EXPECT_EQ(ViewNavigator::navigatorOf(&navigator), nullptr);
}

TEST_F(ViewNavigatorTest, TopScreenFollowsTheNavigatorsSize)
{
    navigator.show();
    push(u"a"_s);
    // Swaps the fixture's 480 by 800, as turning a device would. The screen must follow without
    // another push.
    navigator.resize(800, 480);
    EXPECT_EQ(navigator.activeView()->geometry(), QRect(0, 0, 800, 480));
}

TEST_F(ViewNavigatorTest, SlideRunsBeforeTheCoveredScreenGoes)
{
    struct Case
    {
        const char *what;
        bool back;
        ViewNavigator::Transition transition;
        bool arrivesFromTheRight;
    };
    const QList<Case> cases{
        {"push", false, ViewNavigator::Transition::Default, true},
        {"push sliding right", false, ViewNavigator::Transition::SlideRight, false},
        {"back", true, ViewNavigator::Transition::Default, false},
        {"back sliding left", true, ViewNavigator::Transition::SlideLeft, true},
    };
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The starting screens are put in place without a slide, so the one slide under test is
        // the one started below.
        ViewNavigator::setAnimationsEnabled(false);
        navigator.removeAll();
        push(u"a"_s);
        if (c.back)
            push(u"b"_s);
        processDeferredDeletes();
        ViewNavigator::setAnimationsEnabled(true);
        // On a push this is a, which gets covered; on the way back it is b, which gets removed.
        QPointer<QWidget> leaving = navigator.activeView();
        take();

        if (c.back)
            navigator.pop(c.transition);
        else
            push(u"b"_s, c.transition);
        QWidget *arriving = navigator.activeView();
        EXPECT_TRUE(navigator.isTransitioning());
        // Read before the event loop can advance the slide. A positive x means the screen starts
        // right of its final place at 0, a negative one means it comes from the left.
        EXPECT_EQ(arriving->x() > 0, c.arrivesFromTheRight) << arriving->x();
        processDeferredDeletes();
        EXPECT_FALSE(leaving.isNull()) << "the covered screen slides out first";

        EXPECT_TRUE(QTest::qWaitFor([&] { return !navigator.isTransitioning(); }, WaitMs));
        processDeferredDeletes();
        EXPECT_TRUE(leaving.isNull());
        EXPECT_EQ(arriving->pos(), QPoint(0, 0));
        // Activation is announced when the slide has ended, so it is the last line in the log.
        EXPECT_EQ(log.lines.last(), u"active "_s + nameOf(arriving));
    }
}

TEST_F(ViewNavigatorTest, PushDuringASlideFinishesItFirst)
{
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    push(u"a"_s);
    ViewNavigator::setAnimationsEnabled(true);
    push(u"b"_s);
    take();
    push(u"c"_s);
    processDeferredDeletes();

    // The second push ends the first slide at once, giving "-a" and "active b", and then starts
    // its own with "+c" and "inactive b". The lines "-b" and "active c" have to wait until that
    // slide is over.
    EXPECT_EQ(take(), (QStringList{u"-a"_s, u"active b"_s, u"+c"_s, u"inactive b"_s}));
    EXPECT_EQ(navigator.length(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !navigator.isTransitioning(); }, WaitMs));
    EXPECT_EQ(take(), (QStringList{u"-b"_s, u"active c"_s}));
}

} // namespace
