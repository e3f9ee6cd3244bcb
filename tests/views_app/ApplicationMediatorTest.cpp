#include "app/VandryContext.h"
#include "app/VandryRuntimeDPIProvider.h"
#include "events/ModelUpdateEvent.h"
#include "events/TrackEvent.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/AuthenticationModel.h"
#include "platform/Configuration.h"
#include "platform/Device.h"
#include "platform/HardwareKeys.h"
#include "platform/KeyValueStore.h"
#include "platform/SplitView.h"
#include "platform/ViewNavigator.h"
#include "support/FakeLoader.h"
#include "support/ScreenPlatform.h"
#include "support/Wait.h"
#include "utils/ViewUtil.h"
#include "views/bases/ScreenView.h"
#include "views/mediators/ApplicationMediator.h"
#include "views/windows/ConfirmExitWindow.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/vo/NetflixUser.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A type of its own, so that the context can map the test's mediator to it.
class TestRoot : public QWidget
{
};

// Every screen of the test is one of these, named after its view.
class TestScreen : public ScreenView
{
public:
    using ScreenView::ScreenView;
};

// The application's mediator over screens of the test's own: the navigation is the real one.
class TestApplicationMediator : public ApplicationMediator
{
public:
    using ApplicationMediator::ApplicationMediator;

protected:
    // A view left out of the list gets an empty factory, which the mediator answers with the main
    // menu. The settings view is left out, and one case of the scroll stack test depends on that.
    ViewNavigator::Factory screenFor(const QString &viewName) const override
    {
        static const QStringList withScreens = {ViewUtil::LOADING_VIEW,      ViewUtil::LOGIN_VIEW,
                                                ViewUtil::DISC_QUEUE_VIEW,   ViewUtil::CATALOG_DETAILS_VIEW,
                                                ViewUtil::SEARCH_VIEW,       ViewUtil::RECOMMENDATIONS_VIEW,
                                                ViewUtil::CREDITS_VIEW};
        return withScreens.contains(viewName) ? named(viewName) : ViewNavigator::Factory();
    }
    ViewNavigator::Factory mainMenuScreen() const override { return named(ViewUtil::MAIN_MENU_VIEW); }
    ViewNavigator::Factory sideMenuScreen() const override { return named(u"Side Menu"_s); }

private:
    // The factory runs after this call has returned, so it keeps its own copy of the name but only
    // a reference to the environment, which must outlive it. The object name set here is what
    // Application::top() reads.
    ViewNavigator::Factory named(const QString &name) const
    {
        const ViewEnvironment &env = environment();
        return [&env, name](const QVariant &data) -> QWidget * {
            auto *screen = new TestScreen(env, data);
            screen->setObjectName(name);
            return screen;
        };
    }
};

class TestContext : public VandryContext
{
public:
    explicit TestContext(QWidget *root) : VandryContext(root, false) { }

protected:
    // Maps the root and nothing else, so the mediator under test is created for TestRoot while
    // this mapping gives the blank screens none.
    void mapViews() override { mapView<TestRoot, TestApplicationMediator>(); }
};

// The tracking test finds its requests by this path, so the two have to change together.
const QString Collector = u"http://127.0.0.1:9/analytics/collect"_s;

// Page requests and hits alike go to the given fake factory, where a test can look them up.
ServiceEnvironment environmentWith(const std::shared_ptr<FakeLoaderFactory> &loaders)
{
    ServiceEnvironment environment;
    environment.loaderFactory = loaders;
    environment.configuration = Configuration::fromValues(
            {{Configuration::AnalyticsCollector, Collector}, {Configuration::AnalyticsPropertyId, u"VY-4729351-2"_s}});
    return environment;
}

// The application's root, context and mediator for a window of the given size, signed out.
struct Application : ScreenPlatform
{
    // The platform is the base and so is complete before the root and the context. The order of
    // the steps matters: the window has its size before the device and the mediator see it, and
    // the environment is registered before the context starts and asks the injector for its parts.
    explicit Application(const QString &size) : ScreenPlatform({u"--size"_s, size})
    {
        root.resize(device.preferredWindowSize());
        device.setWindow(&root);
        environment.registerIn(context.injector());
        root.show();
        context.start();
        // Emptied before the event loop turns, so the first screens find nothing that an earlier
        // case has stored and the application begins signed out.
        context.injector().get<KeyValueStore>().clear();
        QCoreApplication::processEvents(); // the first screens come after the start-up
    }

    // The cast is unchecked and the result is dereferenced: it holds because mapViews gives the
    // root a TestApplicationMediator. It can be called only once the context has started.
    ApplicationMediator &mediator()
    {
        return *static_cast<ApplicationMediator *>(context.mediatorMap().mediatorFor(&root));
    }
    ApplicationStateModel &state() { return context.injector().get<ApplicationStateModel>(); }
    ViewNavigator &content() { return *mediator().contentNavigator(); }
    // Gives an empty string for an empty navigator, so a comparison fails with a readable message
    // instead of a crash.
    QString top() { return content().activeView() ? content().activeView()->objectName() : QString(); }
    // Null until the window has been opened; the search goes through all descendants of the root.
    ConfirmExitWindow *exitWindow() { return root.findChild<ConfirmExitWindow *>(); }

    // Signs in the way the application would see it: a user arrives, then the instant queue
    // reports a change, and the two together complete the loading. A failed ASSERT here leaves
    // only this helper, and the calling test goes on.
    void completeLoading()
    {
        auto user = std::make_shared<NetflixUser>();
        user->userId = u"T1"_s;
        AuthenticationModel &session = context.injector().get<AuthenticationModel>();
        session.userReceived(user);
        context.eventDispatcher().dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE, {}));
        ASSERT_TRUE(session.loadingComplete());
    }

    // One pair of scroll positions and one postfix per screen of the content navigator.
    void expectStacksInStep()
    {
        // An empty navigator still counts as one screen, because the state keeps an entry for the
        // place it starts from. With two screens the state must hold four scroll positions, a pair
        // for each, and two postfixes.
        const int screens = qMax(1, content().length());
        EXPECT_EQ(state().scrollPositions().size(), 2 * screens);
        EXPECT_EQ(state().statesPostfix().size(), screens);
    }

    // The context takes the root's address, so the root is declared first: it is built before the
    // context and destroyed after it.
    TestRoot root;
    TestContext context{&root};
};

// Gives each test fake loaders of its own. The environment is installed in SetUp, before the test
// body builds an Application, and replaced by an empty one afterwards so that the fakes do not
// carry over to the next test.
class ApplicationMediatorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Test mode moves Qt's standard paths away from the user's real files, which matters
        // because Application clears the store.
        QStandardPaths::setTestModeEnabled(true);
        // The tests read the top screen right after a move, without waiting, so a move must be
        // finished when the call returns.
        ViewNavigator::setAnimationsEnabled(false);
    }
    void SetUp() override { ServiceEnvironment::install(environmentWith(loaders)); }
    void TearDown() override { ServiceEnvironment::install({}); }

    std::shared_ptr<FakeLoaderFactory> loaders = std::make_shared<FakeLoaderFactory>();
};

} // namespace

TEST_F(ApplicationMediatorTest, TheLongerSideDecidesOnceWhetherItIsATablet)
{
    // Both orientations of a size give the same answer, so it is the longer side that counts: 1000
    // is still a phone and 1280 a tablet. Judged by width, 800x1280 would come out below 1000x600.
    const struct
    {
        QString size;
        bool tablet;
    } cases[] = {{u"1000x600"_s, false}, {u"600x1000"_s, false}, {u"1280x800"_s, true}, {u"800x1280"_s, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size.toStdString());
        Application app(c.size);
        EXPECT_EQ(app.mediator().isTablet(), c.tablet);
        EXPECT_EQ(app.mediator().splitView() != nullptr, c.tablet);
        EXPECT_EQ(app.top(), ViewUtil::LOADING_VIEW) << "the loading screen is the content's first screen";
        EXPECT_EQ(app.content().length(), 1);
        if (c.tablet) {
            // Asked only for a tablet, the one kind of device that has a split view here.
            EXPECT_EQ(app.mediator().menuNavigator()->activeView()->objectName(), u"Side Menu"_s);
        }
        // The longer side is now 500, well under the phone's 1000 above, yet a tablet must stay a
        // tablet.
        app.root.resize(500, 400);
        EXPECT_EQ(app.mediator().isTablet(), c.tablet) << "a later size changes nothing";
    }
}

// A queue, the search key and the main menu are tried in turn, and none may replace the loading
// screen. The login view is let through, and it takes the place of the loading screen instead of
// lying on it, so the length stays 1.
TEST_F(ApplicationMediatorTest, BeforeLoadingCompletesOnlyTheSignInScreensShow)
{
    Application app(u"480x800"_s);
    app.state().moveToView(ViewUtil::DISC_QUEUE_VIEW);
    app.hardwareKeys.deliver(HardwareKeys::Key::Search, HardwareKeys::Phase::Down);
    app.state().moveToView(ViewUtil::MAIN_MENU_VIEW);
    EXPECT_EQ(app.top(), ViewUtil::LOADING_VIEW);
    EXPECT_TRUE(app.mediator().lastView().isEmpty()) << "an ignored move is not the last view";

    app.state().moveToView(ViewUtil::LOGIN_VIEW);
    EXPECT_EQ(app.top(), ViewUtil::LOGIN_VIEW);
    EXPECT_EQ(app.content().length(), 1);
    app.expectStacksInStep();
}

// Every sequence ends with the stacks holding one pair per screen, and a back shows the screen
// below at the positions it was left with.
TEST_F(ApplicationMediatorTest, TheScrollStackFollowsTheScreensOnPhoneAndTablet)
{
    // Complete finishes the sign-in and Logout ends it; Move and Back go through the state model
    // as the screens would.
    enum class Step { Move, Back, Complete, Logout };
    struct Action
    {
        Step step;
        QString view;
        // Where the screen being left was scrolled to, not where the new one should start. Moving
        // from the queue to a title with 480 stores 480 for the queue, and the back brings it up
        // again.
        double vertical = 0;
    };
    struct Case
    {
        const char *name;
        QString size;
        QList<Action> actions;
        QString top;
        // How many screens the navigator holds after the last action, followed by the vertical
        // position the state must then report.
        int screens;
        double restoredVertical;
    };
    const QString disc = ViewUtil::DISC_QUEUE_VIEW, details = ViewUtil::CATALOG_DETAILS_VIEW,
                  menu = ViewUtil::MAIN_MENU_VIEW, search = ViewUtil::SEARCH_VIEW, settings = ViewUtil::SETTINGS_VIEW,
                  recommendations = ViewUtil::RECOMMENDATIONS_VIEW;
    // In the second case, settings has no screen and so leads to the main menu, which empties the
    // navigator down to one screen. The 300 stored for the queue goes with it, the title is opened
    // from the menu at 120, and the back ends on the menu at 120. In the last case the first back
    // only undoes the menu: had it removed the queue, the sequence would end on the
    // recommendations with one screen instead of two.
    const QList<Case> cases = {
            {"phone: menu, queue, title, back", u"480x800"_s,
             {{Step::Complete, {}}, {Step::Move, disc}, {Step::Move, details, 480}, {Step::Back, {}}}, disc, 2, 480},
            {"phone: a name without a screen is the main menu", u"480x800"_s,
             {{Step::Complete, {}}, {Step::Move, disc}, {Step::Move, settings, 300}, {Step::Move, details, 120},
              {Step::Back, {}}},
             menu, 1, 120},
            {"phone: the search screen on top is not pushed again", u"480x800"_s,
             {{Step::Complete, {}}, {Step::Move, search}, {Step::Move, search}, {Step::Back, {}}}, menu, 1, 0},
            {"phone: back that only closes the exit window", u"480x800"_s,
             {{Step::Complete, {}}, {Step::Back, {}}, {Step::Back, {}}, {Step::Move, disc}}, disc, 2, 0},
            {"phone: menu again empties the navigator", u"480x800"_s,
             {{Step::Complete, {}}, {Step::Move, disc}, {Step::Move, details}, {Step::Move, menu}}, menu, 1, 0},
            {"phone: moves before loading add nothing", u"480x800"_s,
             {{Step::Move, disc}, {Step::Move, details}, {Step::Back, {}}, {Step::Complete, {}}}, menu, 1, 0},
            {"phone: logout goes back through the sign-in", u"480x800"_s,
             {{Step::Complete, {}}, {Step::Move, disc}, {Step::Logout, {}}, {Step::Move, details}},
             ViewUtil::LOADING_VIEW, 1, 0},
            {"tablet: recommendations, title, back", u"1280x800"_s,
             {{Step::Complete, {}}, {Step::Move, details, 200}, {Step::Back, {}}}, recommendations, 1, 200},
            {"tablet: menu moves show no screen", u"800x1280"_s,
             {{Step::Complete, {}}, {Step::Move, disc}, {Step::Move, menu}, {Step::Back, {}}, {Step::Move, details, 90},
              {Step::Back, {}}},
             disc, 2, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Application app(c.size);
        for (const Action &action : c.actions) {
            switch (action.step) {
            case Step::Move:
                // No data, no related object and a horizontal position of 0; the vertical position
                // is the one that varies.
                app.state().moveToView(action.view, {}, nullptr, 0, action.vertical);
                break;
            case Step::Back:
                app.state().moveBackView();
                break;
            case Step::Complete:
                app.completeLoading();
                break;
            case Step::Logout:
                app.context.injector().get<AuthenticationModel>().logoutUser();
                break;
            }
            // Checked after every action and not just at the end, so two slips that cancel each
            // other out are still noticed.
            app.expectStacksInStep();
        }
        EXPECT_EQ(app.top(), c.top);
        EXPECT_EQ(app.content().length(), c.screens);
        EXPECT_EQ(app.state().currentVerticalScrollPosition(), c.restoredVertical);
    }
}

// Follows the exit window through its three endings: closed by a second back, by No and by Yes.
// Only Yes may raise the platform's count of exits.
TEST_F(ApplicationMediatorTest, BackOnTheLastScreenAsksBeforeLeaving)
{
    Application app(u"480x800"_s);
    app.completeLoading();
    ASSERT_EQ(app.top(), ViewUtil::MAIN_MENU_VIEW);

    // Escape acts as the back key, sent to the screen itself as a user's key press would be.
    QTest::keyClick(app.content().activeView(), Qt::Key_Escape);
    ConfirmExitWindow *window = app.exitWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window measures 350 by 200, so in 480x800 it is centred at (65, 300), and after the turn
    // to 800x480 at (225, 140).
    EXPECT_EQ(window->pos(), QPoint((480 - 350) / 2, (800 - 200) / 2));
    EXPECT_EQ(app.state().openWindows().size(), 1);

    app.root.resize(800, 480);
    EXPECT_EQ(window->pos(), QPoint((800 - 350) / 2, (480 - 200) / 2)) << "placed again at every resize";

    app.state().moveBackView();
    EXPECT_TRUE(app.state().openWindows().isEmpty()) << "a second back closes it";
    EXPECT_EQ(app.exits, 0);

    app.state().moveBackView();
    // The window is looked up anew for each opening, so the test does not presume that the first
    // one is used again.
    QTest::mouseClick(app.exitWindow()->noButton, Qt::LeftButton);
    EXPECT_TRUE(app.state().openWindows().isEmpty());
    app.state().moveBackView();
    QTest::mouseClick(app.exitWindow()->yesButton, Qt::LeftButton);
    EXPECT_EQ(app.exits, 1);
}

TEST_F(ApplicationMediatorTest, WindowsArePlacedByTheirPositionOverAModalLayer)
{
    Application app(u"480x800"_s);
    // None of these calls names a related object. A window of 200 by 100 centred in 480x800 lies
    // at (140, 350), and an unknown position is treated as centred; the two positions that need a
    // related object fall back to the corner.
    const struct
    {
        QString position;
        QPoint expected;
    } cases[] = {{ApplicationStateModel::WINDOW_POSITION_CENTER_SCREEN, {140, 350}},
                 {ApplicationStateModel::WINDOW_FULL_SCREEN, {140, 350}},
                 {u"anywhere"_s, {140, 350}},
                 {ApplicationStateModel::WINDOW_POSITION_UNDER_RELATED, {0, 0}},
                 {ApplicationStateModel::WINDOW_POSITION_LEFT_OF_RELATED, {0, 0}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position.toStdString());
        // Created without a parent; popupWindow has to put it under the root, as the next check
        // shows.
        auto *window = new QWidget;
        window->resize(200, 100);
        app.state().popupWindow(window, true, c.position);
        EXPECT_EQ(window->parentWidget(), &app.root);
        EXPECT_EQ(window->pos(), c.expected);
        // Qt lists sibling widgets in stacking order with the topmost last, so the end of this
        // list tells what covers what.
        const QList<QWidget *> children = app.root.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        ASSERT_GE(children.size(), 2);
        EXPECT_EQ(children.last(), window) << "the window lies on top";
        EXPECT_EQ(children.at(children.size() - 2)->geometry(), app.root.rect()) << "its layer just beneath";
        app.state().removeWindow(window);
        // The window is read after its removal, so removeWindow may hide it at once but must not
        // delete it before returning.
        EXPECT_FALSE(window->isVisible());
    }
}

// Ctrl+F acts as the search key. Each click asks for the active view again, because the screen
// that must receive the key changes from step to step.
TEST_F(ApplicationMediatorTest, SearchKeyOpensTheSearchUnlessItIsOnTop)
{
    Application app(u"480x800"_s);
    app.completeLoading();
    QTest::keyClick(app.content().activeView(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(app.top(), ViewUtil::SEARCH_VIEW);
    QTest::keyClick(app.content().activeView(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(app.content().length(), 2) << "not pushed again while on top";

    QTest::keyClick(app.content().activeView(), Qt::Key_Escape);
    EXPECT_EQ(app.top(), ViewUtil::MAIN_MENU_VIEW);
    QTest::keyClick(app.content().activeView(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(app.top(), ViewUtil::SEARCH_VIEW) << "once left, it opens again";
}

// Each block has an Application of its own, gone before the next one is built. In portrait three
// backs are needed to reach the exit question: the first hides the callout, the second leaves the
// credits, and the third finds the recommendations as the last screen.
TEST_F(ApplicationMediatorTest, TabletMenuOpensInACalloutOnlyInPortrait)
{
    {
        Application app(u"800x1280"_s);
        app.completeLoading();
        EXPECT_EQ(app.top(), ViewUtil::RECOMMENDATIONS_VIEW);
        EXPECT_EQ(app.content().length(), 1);
        // The callout needs something to point at, so the move carries a button of the current
        // screen as its related object.
        auto *anchor = new QPushButton(u"home"_s, app.content().activeView());
        app.state().moveToView(ViewUtil::MAIN_MENU_VIEW, {}, anchor);
        EXPECT_TRUE(app.mediator().splitView()->isCalloutOpen());
        app.state().moveToView(ViewUtil::CREDITS_VIEW);
        EXPECT_TRUE(app.mediator().splitView()->isCalloutOpen()) << "a pick leaves the callout open";
        app.state().moveBackView();
        EXPECT_FALSE(app.mediator().splitView()->isCalloutOpen());
        EXPECT_EQ(app.top(), ViewUtil::CREDITS_VIEW) << "the back only hid the callout";
        app.state().moveBackView();
        EXPECT_EQ(app.top(), ViewUtil::RECOMMENDATIONS_VIEW);
        EXPECT_FALSE(app.exitWindow());
        app.state().moveBackView();
        EXPECT_TRUE(app.exitWindow()) << "then the last screen asks before leaving";
    }
    {
        Application app(u"1280x800"_s);
        app.completeLoading();
        app.state().moveToView(ViewUtil::MAIN_MENU_VIEW, {}, app.content().activeView());
        EXPECT_FALSE(app.mediator().splitView()->isCalloutOpen()) << "the side menu is always shown in landscape";
    }
}

// After the logout the sign-in is open again, so the search key, the main menu and an ordinary
// view are all tried against the loading screen.
TEST_F(ApplicationMediatorTest, LogoutReturnsToTheSignInAndLocksTheOtherScreens)
{
    Application app(u"480x800"_s);
    app.completeLoading();
    app.state().moveToView(ViewUtil::DISC_QUEUE_VIEW);
    app.context.injector().get<AuthenticationModel>().logoutUser();
    EXPECT_EQ(app.top(), ViewUtil::LOADING_VIEW);
    EXPECT_EQ(app.content().length(), 1);

    app.hardwareKeys.deliver(HardwareKeys::Key::Search, HardwareKeys::Phase::Down);
    app.state().moveToView(ViewUtil::MAIN_MENU_VIEW);
    app.state().moveToView(ViewUtil::CREDITS_VIEW);
    EXPECT_EQ(app.top(), ViewUtil::LOADING_VIEW) << "nothing leaves the sign-in until it completes";
}

TEST_F(ApplicationMediatorTest, PageViewsAndEventsReachTheCollector)
{
    Application app(u"480x800"_s);
    // Whatever the start-up requested is dropped, so the wait below counts the two hits of this
    // test and no others.
    loaders->clear();
    app.context.eventDispatcher().dispatchEvent(TrackEvent(TrackEvent::PAGE, ViewUtil::CATALOG_DETAILS_VIEW));
    app.context.eventDispatcher().dispatchEvent(
            TrackEvent(TrackEvent::EVENT, u"Loading View"_s, u"Reload"_s, QString(), 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaders->requestsTo(u"/analytics/collect"_s).size() == 2; }, WaitMs));

    // The hits are read by position and so must arrive in the order in which the events were
    // dispatched, the page first.
    const QList<Loader::Request> hits = loaders->requestsTo(u"/analytics/collect"_s);
    const QUrlQuery page(QString::fromUtf8(hits.at(0).formBody));
    // Compared in decoded form, since the blank in the name travels encoded. The page's name gets
    // a leading slash to make it a path.
    EXPECT_EQ(page.queryItemValue(u"path"_s, QUrl::FullyDecoded), u"/Catalog Details"_s);
    const QUrlQuery event(QString::fromUtf8(hits.at(1).formBody));
    EXPECT_EQ(event.queryItemValue(u"category"_s, QUrl::FullyDecoded), u"Loading View"_s);
    EXPECT_EQ(event.queryItemValue(u"action"_s, QUrl::FullyDecoded), u"Reload"_s);
    EXPECT_EQ(event.queryItemValue(u"value"_s), u"2"_s);
    // The event was sent without a label, and the field is then left out instead of being sent
    // blank.
    EXPECT_FALSE(event.hasQueryItem(u"label"_s));
}
