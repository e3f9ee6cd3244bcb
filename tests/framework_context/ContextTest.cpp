/*
 * Checks when a Context starts and stops, in what order its wiring takes effect, and that repeated
 * calls add nothing. TestContext and the mediator and command it maps append lines to one shared
 * Log, so a test proves an order of events by comparing a list of strings. The tests cover a
 * manual start, a root view shown before or after construction, and no root view.
 */
#include "framework/Context.h"
#include "framework/ContextEvent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Log
{
    QStringList lines;
};

class RootView : public QWidget
{
};

class RootMediator : public Mediator
{
public:
    // Logs from the constructor, so the line marks the moment the mediator is created.
    RootMediator(RootView &, Injector &injector) : _log(injector.get<Log>()) { _log.lines << u"root mediator"_s; }

private:
    Log &_log;
};

class StartupCommand : public Command
{
public:
    // Keeps only the view pointer from the event; it is null when the context has no root view,
    // and execute() logs a different line then.
    StartupCommand(const ContextEvent &event, Injector &injector)
        : _log(injector.get<Log>()), _view(event.contextView())
    {
    }
    void execute() override { _log.lines << (_view ? u"startup command with root"_s : u"startup command"_s); }

private:
    Log &_log;
    QWidget *_view;
};

// Wires the way an application context does: a command row with the once flag, the root view's
// row, and the start-up-complete notice last.
class TestContext : public Context
{
public:
    using Context::Context;
    Log log;

protected:
    void startup() override
    {
        // Comes first because RootMediator and StartupCommand both fetch the Log from the injector
        // in their constructors.
        injector().registerInstance(log);
        log.lines << u"startup"_s;
        commandMap().mapEvent<StartupCommand, ContextEvent>(ContextEvent::STARTUP_COMPLETE, CommandMap::Once);
        mediatorMap().mapView<RootView, RootMediator>();
        // Comes after both mappings: the command's row has to exist before the event it waits for
        // is sent.
        dispatchStartupComplete();
    }
    void shutdown() override { log.lines << u"shutdown"_s; }
};

} // namespace

TEST(Context, StartsOnceWhenAskedAndWiresItsMaps)
{
    RootView root;
    TestContext context(&root, false);
    EXPECT_EQ(&context.injector().get<EventDispatcher>(), &context.eventDispatcher());
    EXPECT_EQ(context.contextView(), &root);

    root.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(context.log.lines.isEmpty()) << "not started automatically";

    context.start();
    context.start();
    EXPECT_EQ(context.log.lines,
              (QStringList{u"startup"_s, u"root mediator"_s, u"startup command with root"_s}));
    EXPECT_TRUE(context.mediatorMap().hasMediatorFor(&root));

    // The start-up command ran once and its row went with it.
    context.eventDispatcher().dispatchEvent(ContextEvent(ContextEvent::STARTUP_COMPLETE, &root));
    EXPECT_EQ(context.log.lines.size(), 3);
}

TEST(Context, StartsAutomaticallyWhenTheRootViewIsFirstShown)
{
    RootView root;
    TestContext context(&root);
    QCoreApplication::processEvents();
    EXPECT_FALSE(context.isStarted());

    // No event processing sits between show() and the check, so the start has to happen inside
    // show() itself.
    root.show();
    EXPECT_TRUE(context.isStarted()) << "started before the view is painted";
    root.hide();
    root.show();
    EXPECT_EQ(context.log.lines.count(u"startup"_s), 1);
}

// The constructor cannot run a subclass's startup(), so a root view already on screen starts the
// context on the next turn of the event loop.
TEST(Context, RootViewAlreadyShownStartsOnTheNextTurn)
{
    RootView root;
    root.show();
    TestContext context(&root);
    EXPECT_FALSE(context.isStarted());
    QCoreApplication::processEvents();
    // value(0) gives an empty string for an empty list, so a context that never started fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(context.log.lines.value(0), u"startup"_s);
}

TEST(Context, WithoutARootViewNothingStartsByItself)
{
    TestContext context(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(context.isStarted());
    context.start();
    // Without a root view there is no mediator line, and the command logs its form without a root.
    EXPECT_EQ(context.log.lines, (QStringList{u"startup"_s, u"startup command"_s}));
}

TEST(Context, StopsOnceAndOnlyAfterAStart)
{
    TestContext context(nullptr, false);
    context.stop();
    EXPECT_TRUE(context.log.lines.isEmpty());
    context.start();
    context.stop();
    context.stop();
    EXPECT_EQ(context.log.lines.count(u"shutdown"_s), 1);
}
