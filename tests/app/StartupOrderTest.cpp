/*
 * Checks the order in which the application comes up, first with probe classes and then with the
 * real application window. In the first test each probe writes a line to one shared log when it
 * runs, and the finished log is compared as a whole. The second test shows the real window and
 * looks at its mediator and navigator before and after the event loop gets its turn.
 */
#include "app/Vandry.h"
#include "app/VandryContext.h"
#include "framework/ContextEvent.h"
#include "models/ApplicationStateModel.h"
#include "models/UserModel.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/ViewNavigator.h"
#include "views/LoadingView.h"
#include "views/mediators/ApplicationMediator.h"
#include "support/RecordingUrlOpener.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Shared by reference between the test, the context and the probes, so it has to outlive them all.
struct Probe
{
    // Null until the ProbeContext constructor fills it in, which happens before the root is shown.
    Context *context = nullptr;
    QWidget *root = nullptr;
    QStringList log;
};

class ProbeRoot : public QWidget
{
};
class ProbeScreen : public QWidget
{
public:
    using QWidget::QWidget;
};

// Acts as the application's mediator does: takes the navigation model, then builds its first
// screen and lets the navigator report it once control is back in the event loop.
class ProbeRootMediator : public Mediator
{
public:
    ProbeRootMediator(ProbeRoot &, Injector &injector)
        : _probe(injector.get<Probe>()), _state(injector.get<ApplicationStateModel>())
    {
    }

protected:
    void onRegister() override
    {
        _probe.log << u"root mediator"_s;
        // A child of the root view, which therefore deletes it.
        auto *screen = new ProbeScreen(view());
        Probe &probe = _probe;
        // The screen is the timer's context object, so the call is dropped if the screen dies
        // first. The lambda refers to the Probe itself, not to this mediator.
        QTimer::singleShot(0, screen, [&probe, screen] { probe.context->mediatorMap().viewAdded(screen); });
    }

private:
    Probe &_probe;
    // Taken at making, as the application's mediator does: the shared rows are in place by then.
    ApplicationStateModel &_state;
};

class ProbeScreenMediator : public Mediator
{
public:
    ProbeScreenMediator(ProbeScreen &, Injector &injector) : _probe(injector.get<Probe>()) { }

protected:
    void onRegister() override { _probe.log << u"screen mediator"_s; }

private:
    Probe &_probe;
};

class ProbeStartupCommand : public Command
{
public:
    ProbeStartupCommand(const ContextEvent &event, Injector &injector)
        : _probe(injector.get<Probe>()), _view(event.contextView())
    {
    }
    void execute() override
    {
        // Asked while the command runs, because afterwards the answer would no longer tell which
        // of the two came first.
        const bool rootMediated = _probe.context->mediatorMap().hasMediatorFor(_probe.root);
        _probe.log << u"startup command"_s + (_view == _probe.root ? u" with root"_s : QString())
                + (rootMediated ? u" after root mediator"_s : QString());
    }

private:
    Probe &_probe;
    QWidget *_view;
};

// The application's context with the test's own start-up command and root mediator in the
// places of the real ones.
class ProbeContext : public VandryContext
{
public:
    ProbeContext(ProbeRoot *root, Probe &probe) : VandryContext(root)
    {
        probe.context = this;
        probe.root = root;
        // The probes fetch the Probe from the injector in their constructors, so it is registered
        // before start-up makes any of them.
        injector().registerInstance(probe);
    }

protected:
    void mapStartupCommands() override
    {
        // The application's own start-up rows stay; the probe's row joins them on the same event
        // type.
        VandryContext::mapStartupCommands();
        mapCommand<ProbeStartupCommand, ContextEvent>(ContextEvent::STARTUP_COMPLETE, CommandMap::Once);
    }
    void mapViews() override
    {
        mapView<ProbeRoot, ProbeRootMediator>();
        mapView<ProbeScreen, ProbeScreenMediator>();
        VandryContext::mapViews();
    }
};

class StartupOrder : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
};

} // namespace

TEST_F(StartupOrder, RootMediatorFirstThenTheCommandOnceAndScreensOnlyAfterStartup)
{
    // Declaration order matters: the context goes first, then the root with its screen, and the
    // Probe last.
    Probe probe;
    ProbeRoot root;
    ProbeContext context(&root, probe);
    // A turn of the event loop with the root still hidden must start nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(probe.log.isEmpty()) << "starts when the root view is shown";

    root.show();
    // Separates what ran inside show() from what waited for the event loop.
    probe.log << u"startup returned"_s;
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.log, (QStringList{u"root mediator"_s, u"startup command with root after root mediator"_s,
                                      u"startup returned"_s, u"screen mediator"_s}));

    // The once row went with its first run.
    context.eventDispatcher().dispatchEvent(ContextEvent(ContextEvent::STARTUP_COMPLETE, &root));
    // A second run of the command would have added a fifth line.
    EXPECT_EQ(probe.log.size(), 4);
    EXPECT_FALSE((context.commandMap().hasEventCommand<ProbeStartupCommand, ContextEvent>(ContextEvent::STARTUP_COMPLETE)));
    EXPECT_TRUE(context.mediatorMap().hasMediatorFor(&root));
}

TEST_F(StartupOrder, TheApplicationMediatorFirstAndTheLoadingScreenOnceTheStartUpHasReturned)
{
    // Device and opener are declared ahead of the application that is given them, so they outlive
    // it.
    Device device({u"vandry"_s, u"--density"_s, u"320"_s, u"--size"_s, u"1280x800"_s});
    RecordingUrlOpener urlOpener;
    Vandry vandry(device, urlOpener);
    EXPECT_EQ(vandry.context().contextView(), &vandry);
    EXPECT_EQ(vandry.applicationDPI(), 320);
    EXPECT_FALSE(vandry.context().isStarted());

    vandry.resize(1280, 800);
    vandry.show();
    ASSERT_TRUE(vandry.context().isStarted());
    EXPECT_TRUE(device.isTablet()) << "the device measures the application's window";
    auto *mediator = dynamic_cast<ApplicationMediator *>(vandry.context().mediatorMap().mediatorFor(&vandry));
    // Fatal, since the lines below use the pointer.
    ASSERT_NE(mediator, nullptr);
    EXPECT_TRUE(mediator->isTablet());
    // Checked before any event is processed; the wait below lets the loading screen in.
    EXPECT_EQ(mediator->contentNavigator()->length(), 0) << "no screen while the start-up runs";

    // Shown once the start-up has returned, when every screen's row is in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<LoadingView *>(mediator->contentNavigator()->activeView()); }, WaitMs));
    EXPECT_TRUE(vandry.context().mediatorMap().hasMediatorFor(mediator->contentNavigator()->activeView()));
    EXPECT_EQ(mediator->contentNavigator()->length(), 1);
}
