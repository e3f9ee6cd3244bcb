/*
 * Maps commands to bus events and checks, from the lines the commands write to a shared log, which
 * of them ran and when. An event sent on the bus reaches the map, which makes the command of a
 * matching row, runs it and drops it before the dispatch returns. Rows are told apart by event
 * type, event class and command class together. The fixture builds the log, bus and injector
 * before the map that refers to them; the lifetime test builds its own, so that it can destroy the
 * map in the middle of a dispatch.
 */
#include "framework/CommandMap.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

struct Log
{
    QStringList lines;
};

class PingEvent : public Event
{
public:
    static inline const QString PING = u"ping"_s;
    explicit PingEvent(QString payload = {}) : Event(PING), payload(std::move(payload)) { }
    std::unique_ptr<Event> clone() const override { return std::make_unique<PingEvent>(*this); }
    QString payload;
};

// Inherits the type PING and an empty payload from the default constructor. It is a PingEvent to
// C++ but not of exactly that class, a difference the map has to see.
class LoudPingEvent : public PingEvent
{
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<LoudPingEvent>(*this); }
};

// Has the same type string as PingEvent without deriving from it, so only the class tells them
// apart.
class OtherEvent : public Event
{
public:
    OtherEvent() : Event(PingEvent::PING) { }
    std::unique_ptr<Event> clone() const override { return std::make_unique<OtherEvent>(*this); }
};

// Records its whole life, so a test sees that it was made, run and dropped inside the dispatch.
class RecordingCommand : public Command
{
public:
    // Rows without a factory rely on this signature, the event followed by the injector. The
    // payload is copied, which lets a factory pass in a temporary event.
    RecordingCommand(const PingEvent &event, Injector &injector) : _log(injector.get<Log>()), _payload(event.payload)
    {
        _log.lines << u"made "_s + _payload;
    }
    ~RecordingCommand() override { _log.lines << u"dropped"_s; }
    void execute() override { _log.lines << u"ran"_s; }

private:
    Log &_log;
    QString _payload;
};

class OtherCommand : public Command
{
public:
    OtherCommand(const OtherEvent &, Injector &injector) : _log(injector.get<Log>()) { }
    void execute() override { _log.lines << u"other"_s; }

private:
    Log &_log;
};

// Sends its own event again from inside its run.
class ResendingCommand : public Command
{
public:
    ResendingCommand(const PingEvent &, Injector &injector)
        : _log(injector.get<Log>()), _bus(injector.get<EventDispatcher>())
    {
    }
    void execute() override
    {
        _log.lines << u"resending"_s;
        _bus.dispatchEvent(PingEvent());
    }

private:
    Log &_log;
    EventDispatcher &_bus;
};

class CommandMapTest : public ::testing::Test
{
protected:
    CommandMapTest()
    {
        injector.registerInstance(log);
        injector.registerInstance(bus);
    }

    // Clears the log first, so the result holds only what this dispatch caused. It is read as soon
    // as dispatchEvent returns; a command put off until later would be missing.
    QStringList send(const Event &event)
    {
        log.lines.clear();
        bus.dispatchEvent(event);
        return log.lines;
    }

    // Destroyed in reverse order: the map goes first, while the bus and injector it refers to
    // still exist.
    Log log;
    EventDispatcher bus;
    Injector injector;
    CommandMap map{bus, injector};
};

TEST_F(CommandMapTest, CommandIsMadeRunAndDroppedInsideTheDispatch)
{
    map.mapEvent<RecordingCommand, PingEvent>(PingEvent::PING);
    // The extra parentheses stop the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_TRUE((map.hasEventCommand<RecordingCommand, PingEvent>(PingEvent::PING)));

    EXPECT_EQ(send(PingEvent(u"one"_s)), (QStringList{u"made one"_s, u"ran"_s, u"dropped"_s}));
    // A fresh command for every event.
    EXPECT_EQ(send(PingEvent(u"two"_s)), (QStringList{u"made two"_s, u"ran"_s, u"dropped"_s}));
}

TEST_F(CommandMapTest, OnlyTheExactEventClassRunsTheCommand)
{
    map.mapEvent<RecordingCommand, PingEvent>(PingEvent::PING);
    EXPECT_TRUE(send(OtherEvent()).isEmpty());
    // A test by dynamic_cast would let this subclass through.
    EXPECT_TRUE(send(LoudPingEvent()).isEmpty());
    EXPECT_FALSE(send(PingEvent()).isEmpty());
}

TEST_F(CommandMapTest, RowsOfOneTypeAreToldApartByEventClass)
{
    map.mapEvent<RecordingCommand, PingEvent>(PingEvent::PING);
    map.mapEvent<OtherCommand, OtherEvent>(PingEvent::PING);
    EXPECT_EQ(send(OtherEvent()), QStringList{u"other"_s});

    // Takes only the row with this event class; the other row of the same type goes on working.
    map.unmapEvent<RecordingCommand, PingEvent>(PingEvent::PING);
    EXPECT_TRUE(send(PingEvent()).isEmpty());
    EXPECT_EQ(send(OtherEvent()), QStringList{u"other"_s});

    map.unmapEvent<OtherCommand, OtherEvent>(PingEvent::PING);
    // With its last row gone, the map no longer listens for the type.
    EXPECT_FALSE(bus.hasEventListener(PingEvent::PING));
}

TEST_F(CommandMapTest, MappingARowTwiceRunsItOnce)
{
    map.mapEvent<OtherCommand, OtherEvent>(PingEvent::PING);
    map.mapEvent<OtherCommand, OtherEvent>(PingEvent::PING, CommandMap::Once);
    EXPECT_EQ(send(OtherEvent()), QStringList{u"other"_s});
    // The first mapping stands, so the row was not turned into a once row.
    EXPECT_EQ(send(OtherEvent()), QStringList{u"other"_s});
}

TEST_F(CommandMapTest, OnceRowRunsOnceThenUnmapsItself)
{
    map.mapEvent<RecordingCommand, PingEvent>(PingEvent::PING, CommandMap::Once);
    EXPECT_EQ(send(PingEvent(u"first"_s)), (QStringList{u"made first"_s, u"ran"_s, u"dropped"_s}));
    EXPECT_FALSE((map.hasEventCommand<RecordingCommand, PingEvent>(PingEvent::PING)));
    EXPECT_FALSE(bus.hasEventListener(PingEvent::PING));
    EXPECT_TRUE(send(PingEvent()).isEmpty());
}

TEST_F(CommandMapTest, OnceCommandThatResendsItsEventRunsOnce)
{
    // The row has to be unmapped before execute, not after it. Otherwise the event sent from
    // inside would find the row again, and each run would start another.
    map.mapEvent<ResendingCommand, PingEvent>(PingEvent::PING, CommandMap::Once);
    EXPECT_EQ(send(PingEvent()), QStringList{u"resending"_s});
}

TEST_F(CommandMapTest, FactoryGetsTheEventAsItsClass)
{
    map.mapEvent<RecordingCommand, PingEvent>(PingEvent::PING, [](const PingEvent &event, Injector &injector) {
        return std::make_unique<RecordingCommand>(PingEvent(event.payload + u" via factory"_s), injector);
    });
    // value(0) gives an empty string for an empty list, so a command that did not run fails the
    // comparison and nothing is read past the end.
    EXPECT_EQ(send(PingEvent(u"sent"_s)).value(0), u"made sent via factory"_s);
}

TEST_F(CommandMapTest, CommandThatUnmapsALaterRowStopsItInTheSameDispatch)
{
    map.mapEvent<RecordingCommand, PingEvent>(PingEvent::PING, [this](const PingEvent &event, Injector &injector) {
        // Runs while the second row is still due in the same dispatch, so the map cannot rely on
        // the rows it found at the start.
        map.unmapEvent<OtherCommand, PingEvent>(PingEvent::PING);
        return std::make_unique<RecordingCommand>(event, injector);
    });
    // OtherCommand cannot be made from a PingEvent, so the factory supplies the OtherEvent its
    // constructor asks for.
    map.mapEvent<OtherCommand, PingEvent>(PingEvent::PING, [](const PingEvent &, Injector &injector) {
        return std::make_unique<OtherCommand>(OtherEvent(), injector);
    });
    EXPECT_EQ(send(PingEvent()), (QStringList{u"made "_s, u"ran"_s, u"dropped"_s}));
}

TEST(CommandMapLifetimeTest, MapDestroyedByACommandRunsNoFurtherRows)
{
    Log log;
    EventDispatcher bus;
    Injector injector;
    injector.registerInstance(log);
    auto map = std::make_unique<CommandMap>(bus, injector);
    map->mapEvent<RecordingCommand, PingEvent>(PingEvent::PING, [&](const PingEvent &event, Injector &made) {
        // Destroys the map from inside one of its own factories. The next line uses only the
        // parameters and none of the captures, because the factory may be gone along with the map.
        map.reset();
        return std::make_unique<RecordingCommand>(event, made);
    });
    map->mapEvent<OtherCommand, PingEvent>(PingEvent::PING, [](const PingEvent &, Injector &made) {
        return std::make_unique<OtherCommand>(OtherEvent(), made);
    });
    bus.dispatchEvent(PingEvent());
    // The command already being made is still run and dropped; the second row is not reached.
    EXPECT_EQ(log.lines, (QStringList{u"made "_s, u"ran"_s, u"dropped"_s}));
    EXPECT_FALSE(bus.hasEventListener(PingEvent::PING));
}

} // namespace
