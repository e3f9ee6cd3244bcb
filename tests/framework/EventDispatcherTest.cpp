/*
 * Adds and removes listeners on a dispatcher, also from inside running handlers, and reads from a
 * log which of them were called. A listener is either an object with a member function, which is
 * called only for the event class it takes, or an owner with a free function that takes the base
 * Event. The log shows the order of the calls, so the tests can pin down what a change made during
 * a dispatch does to that dispatch and to the next.
 */
#include "framework/EventDispatcher.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

class PingEvent : public Event
{
public:
    static inline const QString PING = u"ping"_s;
    // The type can be replaced, so a test can send this class under a type that has no listener.
    explicit PingEvent(QString type = PING) : Event(std::move(type)) { }
    std::unique_ptr<Event> clone() const override { return std::make_unique<PingEvent>(*this); }
};

class PongEvent : public Event
{
public:
    PongEvent() : Event(PingEvent::PING) { }
    std::unique_ptr<Event> clone() const override { return std::make_unique<PongEvent>(*this); }
};

struct Listener
{
    QString name;
    QStringList *log;
    void first(const PingEvent &) { *log << name + u".first"_s; }
    void second(const PingEvent &) { *log << name + u".second"_s; }
};

class EventDispatcherTest : public ::testing::Test
{
protected:
    // Declared before a and b, which keep its address.
    QStringList log;
    EventDispatcher bus;
    Listener a{u"a"_s, &log};
    Listener b{u"b"_s, &log};

    QStringList dispatch()
    {
        log.clear();
        bus.dispatchEvent(PingEvent());
        return log;
    }
};

TEST_F(EventDispatcherTest, CallsInOrderOfAddingAndCountsTheSameListenerOnce)
{
    bus.addEventListener(PingEvent::PING, &b, &Listener::first);
    bus.addEventListener(PingEvent::PING, &a, &Listener::second);
    bus.addEventListener(PingEvent::PING, &a, &Listener::first);
    bus.addEventListener(PingEvent::PING, &b, &Listener::first);
    bus.addEventListener(PingEvent::PING, &a, [this](const Event &) { log << u"a.free"_s; });
    // A free function is identified by owner and type alone, so this second one for a is ignored
    // and the first stands.
    bus.addEventListener(PingEvent::PING, &a, [this](const Event &) { log << u"a.free again"_s; });

    // The repeated b.first keeps its early place and is called once.
    EXPECT_EQ(dispatch(), (QStringList{u"b.first"_s, u"a.second"_s, u"a.first"_s, u"a.free"_s}));

    // Removal takes exactly the one identified, whichever kind it is.
    bus.removeEventListener(PingEvent::PING, &a, &Listener::second);
    // Without a member function given, this takes the free function of a and leaves a.first in
    // place.
    bus.removeEventListener(PingEvent::PING, &a);
    EXPECT_EQ(dispatch(), (QStringList{u"b.first"_s, u"a.first"_s}));
}

TEST_F(EventDispatcherTest, MemberListenerHearsOnlyItsEventClass)
{
    bus.addEventListener(PingEvent::PING, &a, &Listener::first);
    // True although no listener was called: the result tells that the type has a listener, not
    // that the class matched. The type other below has none and gives false.
    EXPECT_TRUE(bus.dispatchEvent(PongEvent()));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(bus.dispatchEvent(PingEvent(u"other"_s)));
}

TEST_F(EventDispatcherTest, ListenerRemovedByAnEarlierOneIsSkipped)
{
    bus.addEventListener(PingEvent::PING, &a, [this](const Event &) {
        log << u"a"_s;
        // b is still due in the running dispatch, so the dispatcher has to notice the removal
        // before it gets there.
        bus.removeEventListener(PingEvent::PING, &b, &Listener::first);
    });
    bus.addEventListener(PingEvent::PING, &b, &Listener::first);
    EXPECT_EQ(dispatch(), QStringList{u"a"_s});
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNext)
{
    bus.addEventListener(PingEvent::PING, &a, [this](const Event &) {
        log << u"a"_s;
        bus.addEventListener(PingEvent::PING, &b, &Listener::first);
    });
    EXPECT_EQ(dispatch(), QStringList{u"a"_s});
    // The handler adds b once more during this dispatch. As a repeat it changes nothing, so
    // b.first appears once.
    EXPECT_EQ(dispatch(), (QStringList{u"a"_s, u"b.first"_s}));
}

TEST_F(EventDispatcherTest, HandlerThatRemovesItselfRunsOnceAndLeavesTheOthers)
{
    bus.addEventListener(PingEvent::PING, &a, [this](const Event &) {
        log << u"a"_s;
        bus.removeEventListener(PingEvent::PING, &a);
    });
    bus.addEventListener(PingEvent::PING, &b, &Listener::first);
    // b moves up in the list when a leaves, and must not be skipped for it.
    EXPECT_EQ(dispatch(), (QStringList{u"a"_s, u"b.first"_s}));
    EXPECT_EQ(dispatch(), QStringList{u"b.first"_s});
}

TEST_F(EventDispatcherTest, RemovingAllOfAnOwnerClearsEveryType)
{
    bus.addEventListener(PingEvent::PING, &a, &Listener::first);
    // A second type, to show that the removal below is not limited to one.
    bus.addEventListener(u"other"_s, &a, [](const Event &) { });
    bus.addEventListener(PingEvent::PING, &b, &Listener::first);
    bus.removeAllEventListeners(&a);
    EXPECT_FALSE(bus.hasEventListener(u"other"_s));
    EXPECT_EQ(dispatch(), QStringList{u"b.first"_s});
    bus.removeAllEventListeners(&b);
    EXPECT_FALSE(bus.hasEventListener(PingEvent::PING));
}

TEST(EventDispatcherLifetimeTest, HandlerThatDestroysTheDispatcherEndsTheDispatch)
{
    QStringList log;
    auto bus = std::make_unique<EventDispatcher>();
    Listener later{u"later"_s, &log};
    // The owner serves only as an identity, so the address of log will do. The handler destroys
    // the dispatcher that is calling it, and the dispatch must then end without touching its own
    // members or the later listener.
    bus->addEventListener(PingEvent::PING, &log, [&](const Event &) { bus.reset(); });
    bus->addEventListener(PingEvent::PING, &later, &Listener::first);
    bus->dispatchEvent(PingEvent());
    EXPECT_EQ(bus, nullptr);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
