/*
 * Reports widgets to a mediator map by hand and checks that a mediator exists just as long as its
 * view is reported present. Adding a view of a mapped class makes and registers a mediator;
 * removing or destroying the view unregisters it at once, and its deletion follows when deferred
 * deletes are processed. Destroying the map does both immediately. The mediator writes each step
 * to the log, and QPointers show whether it is still alive.
 */
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString PING = u"ping"_s;

struct Log
{
    QStringList lines;
};

// The view classes here have no Q_OBJECT, so they share the meta object of QWidget and can be told
// apart only by their C++ type.
class ScreenView : public QWidget
{
};
class SubScreenView : public ScreenView
{
};
class OtherView : public QWidget
{
};
class RootView : public QWidget
{
};

// Logs its registration, removal and deletion, and hears PING on the bus while registered.
class LoggingMediator : public Mediator
{
public:
    LoggingMediator(QWidget &view, Injector &injector) : _log(injector.get<Log>()), _expectedView(&view) { }
    ~LoggingMediator() override { _log.lines << u"deleted"_s; }

    // Lets a test run code from inside the bus handler. Calling an empty std::function throws,
    // hence the check before the call.
    std::function<void()> onPing;

protected:
    void onRegister() override
    {
        _log.lines << (view() == _expectedView ? u"registered with its view"_s : u"registered, wrong view"_s);
        // Added with this as owner and not removed in onRemove, so the tests can see that
        // unregistering clears it.
        bus().addEventListener(PING, this, [this](const Event &) {
            _log.lines << u"heard"_s;
            if (onPing)
                onPing();
        });
    }
    void onRemove() override
    {
        // view() is null here when the removal was caused by the destruction of the view.
        _log.lines << (view() ? u"removed, view present"_s : u"removed, view gone"_s);
    }

private:
    Log &_log;
    QWidget *_expectedView;
};

// No event loop runs in these tests, so objects waiting for deleteLater stay alive until this
// sends their delete events.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MediatorMapTest : public ::testing::Test
{
protected:
    MediatorMapTest()
    {
        injector.registerInstance(log);
        map->mapView<ScreenView, LoggingMediator>();
    }
    // Runs before the members are destroyed. Mediators still waiting for deletion write to the log
    // in their destructor, so they have to go while it exists.
    ~MediatorMapTest() override { processDeferredDeletes(); }

    // Returns the lines and empties the log in one step, so each check sees only what is new.
    QStringList take() { return std::exchange(log.lines, {}); }

    Log log;
    EventDispatcher bus;
    Injector injector;
    RootView root;
    // Declared last and so destroyed first, while the root view, injector, bus and log are still
    // there.
    std::unique_ptr<MediatorMap> map = std::make_unique<MediatorMap>(bus, injector, &root);
};

TEST_F(MediatorMapTest, MediatorLivesWhileItsViewIsOnScreen)
{
    ScreenView view;
    map->viewAdded(&view);
    map->viewAdded(&view); // reported twice, still one mediator
    ASSERT_TRUE(map->hasMediatorFor(&view));
    const QPointer<Mediator> mediator = map->mediatorFor(&view);
    EXPECT_TRUE(mediator->isRegistered());
    EXPECT_EQ(mediator->view(), &view);
    bus.dispatchEvent(Event(PING));
    EXPECT_EQ(take(), (QStringList{u"registered with its view"_s, u"heard"_s}));

    map->viewRemoved(&view);
    EXPECT_FALSE(map->hasMediatorFor(&view));
    EXPECT_EQ(map->mediatorFor(&view), nullptr);
    // Removed from the map but not yet deleted, which makes the checks on the mediator itself
    // possible.
    ASSERT_TRUE(mediator);
    EXPECT_FALSE(mediator->isRegistered());
    // Its bus listeners went with it.
    EXPECT_FALSE(bus.hasEventListener(PING));
    EXPECT_EQ(take(), QStringList{u"removed, view present"_s});
    processDeferredDeletes();
    EXPECT_FALSE(mediator);

    // Back on screen, a fresh mediator registers anew.
    map->viewAdded(&view);
    EXPECT_TRUE(map->hasMediatorFor(&view));
    // The first line comes from the old mediator, whose deletion was processed after the log was
    // last taken.
    EXPECT_EQ(take(), (QStringList{u"deleted"_s, u"registered with its view"_s}));
}

TEST_F(MediatorMapTest, DestroyedViewTakesItsMediatorAlong)
{
    auto view = std::make_unique<ScreenView>();
    // Serves only as a key once the view is gone and is not dereferenced.
    const QWidget *address = view.get();
    map->viewAdded(view.get());
    const QPointer<Mediator> mediator = map->mediatorFor(address);
    take();

    view.reset();
    EXPECT_FALSE(map->hasMediatorFor(address));
    EXPECT_FALSE(bus.hasEventListener(PING));
    ASSERT_TRUE(mediator);
    EXPECT_FALSE(mediator->isRegistered());
    EXPECT_EQ(mediator->view(), nullptr);
    EXPECT_EQ(take(), QStringList{u"removed, view gone"_s});
    processDeferredDeletes();
    EXPECT_FALSE(mediator);
}

TEST_F(MediatorMapTest, OnlyTheExactMappedClassGetsAMediator)
{
    SubScreenView sub;
    OtherView other;
    for (QWidget *view : {static_cast<QWidget *>(&sub), static_cast<QWidget *>(&other)}) {
        map->viewAdded(view);
        EXPECT_FALSE(map->hasMediatorFor(view)) << view->metaObject()->className();
    }
    EXPECT_TRUE(log.lines.isEmpty());
}

// The root view was given to the map in its constructor and is not reported through viewAdded, so
// mapping its class has to make the mediator there and then.
TEST_F(MediatorMapTest, RowForTheRootViewsClassMakesItsMediatorAtOnce)
{
    EXPECT_FALSE(map->hasMediatorFor(&root));
    map->mapView<RootView, LoggingMediator>();
    ASSERT_TRUE(map->hasMediatorFor(&root));
    EXPECT_TRUE(map->mediatorFor(&root)->isRegistered());
    EXPECT_EQ(take(), QStringList{u"registered with its view"_s});
}

TEST_F(MediatorMapTest, MediatorRemovedFromItsOwnHandlerIsDeletedAfterwards)
{
    ScreenView view;
    map->viewAdded(&view);
    const QPointer<Mediator> mediator = map->mediatorFor(&view);
    // The cast holds because LoggingMediator is the only mediator class mapped. The view is
    // removed while the handler of that same mediator is running, so deleting it directly would
    // destroy the code being run.
    static_cast<LoggingMediator *>(mediator.data())->onPing = [&] { map->viewRemoved(&view); };
    bus.dispatchEvent(Event(PING));
    // Still alive when its handler returned into it.
    ASSERT_TRUE(mediator);
    EXPECT_FALSE(mediator->isRegistered());
    processDeferredDeletes();
    EXPECT_FALSE(mediator);
}

TEST_F(MediatorMapTest, DestroyingTheMapRemovesTheMediatorsAtOnce)
{
    ScreenView first;
    ScreenView second;
    map->viewAdded(&first);
    map->viewAdded(&second);
    const QPointer<Mediator> mediator = map->mediatorFor(&first);
    take();
    map.reset();
    // Null without processing deferred deletes, since the map deletes its mediators directly.
    EXPECT_FALSE(mediator);
    // Each mediator is removed and deleted before the next one is touched. The lines are the same
    // for both views, so their order is left open.
    EXPECT_EQ(take(), (QStringList{u"removed, view present"_s, u"deleted"_s, u"removed, view present"_s,
                                   u"deleted"_s}));
    EXPECT_FALSE(bus.hasEventListener(PING));
}

} // namespace
