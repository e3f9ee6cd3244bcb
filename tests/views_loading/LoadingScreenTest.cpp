#include "support/ListenerGuard.h"
#include "support/ScreenFixture.h"
#include "support/StandInServices.h"
#include "support/Wait.h"

#include "controllers/loading/GetFailureLoadingCommand.h"
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/ApplicationStateModel.h"
#include "models/AuthenticationModel.h"
#include "platform/HardwareKeys.h"
#include "platform/KeyValueStore.h"
#include "platform/WebViewSource.h"
#include "views/LoadingView.h"
#include "views/components/ErrorAlert.h"
#include "views/mediators/LoadingMediator.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/NetflixUser.h"

#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Short enough for the tests, long enough that the stand-in answers well within it.
constexpr int kStallMs = 400;
const QString kKeychainService = u"vandry-loading-test"_s;
const QString kStandInNotice = u"The Vandry demo service is up. If signing in keeps failing, restart the "
                               "application; your queues are not affected."_s;
// The address the notice is fetched from; the faults of the notice cases are injected here.
const QString kNoticePath = u"/maker/vandry/failresponse.xml"_s;

// The strings of one tracking event, copied so that tests can read them after the dispatch is
// over.
struct Track
{
    QString type, category, action, label;
};

// The loading screen as the application puts it up first, against the stand-in. The screen's
// mediator starts the session itself; nothing replaces the screen when the session moves on.
class LoadingScreen : public StandInServices
{
protected:
    LoadingScreen()
        : StandInServices({.loaderTimeoutMs = 10000, .keychainService = kKeychainService, .testPaths = true,
                           .clearApplicationStore = true})
    {
    }

    void SetUp() override
    {
        // Set before the first screen is pushed, so that its first stall period is already the
        // short one.
        LoadingMediator::setStallPeriodMs(kStallMs);
        // When the base fails, SetUp() returns here and `screens` stays null. TearDown() still
        // runs then, which is why closeScreens() checks for null.
        ASSERT_NO_FATAL_FAILURE(StandInServices::SetUp());
        openScreens();
    }

    void TearDown() override
    {
        // The screens and their session go first, so that they do not outlive the services set up
        // beneath them.
        closeScreens();
        StandInServices::TearDown();
        // The setter is static, so a short period left behind would reach tests that run later in
        // the same process.
        LoadingMediator::setStallPeriodMs(ApplicationStateModel::LOADING_TIME_IN_MILLISECONDS);
    }

    // Begins a run with a new fixture and empty records. The listeners are in place before a view
    // is pushed, so the steps of the start are caught from the first one on. A test may call it
    // again after closeScreens() to act out a restart.
    void openScreens()
    {
        steps.clear();
        tracks.clear();
        screens = std::make_unique<ScreenFixture>();
        // Types outside this list are not recorded, so waiting for one of them would run into the
        // timeout. `this` is the owner key by which closeScreens() removes the listeners.
        for (const QString &type : {ModelUpdateEvent::NEEDS_LOGIN, ModelUpdateEvent::LOADING_COMPLETE,
                                    ModelUpdateEvent::FAILURE_NOTICE_MODEL_CHANGE, RequestDataEvent::GET_TOKEN,
                                    RequestDataEvent::LOGOUT_USER, SystemErrorEvent::AUTH_ERROR})
            bus().addEventListener(type, this, [this](const Event &event) { steps.append(event.type()); });
        for (const QString &type : {TrackEvent::PAGE, TrackEvent::EVENT})
            bus().addEventListener(type, this, [this](const Event &event) {
                // The cast relies on events of these two types being TrackEvent objects.
                const auto &track = static_cast<const TrackEvent &>(event);
                // Tracking joins the other steps as type, colon and action, so that its place in
                // the order can be checked: the type "event" with the action "Reload" becomes
                // "event:Reload".
                steps.append(track.type() + u':' + track.action());
                tracks.append({track.type(), track.category(), track.action(), track.label()});
            });
    }

    // The listeners capture `this` and sit on a bus reached through `screens`, so they are removed
    // before the reset. A second call finds null and does nothing.
    void closeScreens()
    {
        if (screens)
            bus().removeAllEventListeners(this);
        screens.reset();
    }

    // This and session() go through `screens`, so they may be called only between openScreens()
    // and closeScreens(). A reference kept from one run is dead in the next.
    EventDispatcher &bus() { return screens->bus(); }
    AuthenticationModel &session() { return screens->injector().get<AuthenticationModel>(); }

    // Counts from the last time `steps` was cleared, not from the call, so a step already recorded
    // ends the wait at once. To wait for a further one, pass the earlier count plus one. The event
    // loop runs meanwhile; false means that WaitMs ran out.
    bool waitForStep(const QString &step, qsizetype count = 1)
    {
        return QTest::qWaitFor([&] { return steps.count(step) >= count; }, WaitMs);
    }

    // A start without a stored token, settled at the login page's request.
    LoadingView *openWithoutToken()
    {
        LoadingView *view = screens->push<LoadingView>();
        // Null stands for a failed push as well as for a request that did not come in time; the
        // callers assert on it.
        if (!view || !waitForStep(ModelUpdateEvent::NEEDS_LOGIN))
            return nullptr;
        return view;
    }

    static QString details(const LoadingView *view) { return view->loadingDetails->text(); }

    // True when the widget shows within the wait, false when it stays hidden.
    static bool shows(const QWidget *widget, int ms) { return QTest::qWaitFor([&] { return widget->isVisible(); }, ms); }

    // Waits for the stall, clicks the reload and returns once the session has asked for a login
    // again. It counts on one NEEDS_LOGIN being recorded so far, as openWithoutToken() leaves it;
    // with two already there the wait would end before the reload had done anything.
    LoadingView *reloadAfterStall(LoadingView *view)
    {
        if (!shows(view->reloadButton, WaitMs))
            return nullptr;
        const qsizetype tokens = steps.count(RequestDataEvent::GET_TOKEN);
        QTest::mouseClick(view->reloadButton, Qt::LeftButton);
        // The token requests are compared for equality, so a reload that asked twice fails here
        // too.
        if (!waitForStep(ModelUpdateEvent::NEEDS_LOGIN, 2) || steps.count(RequestDataEvent::GET_TOKEN) != tokens + 1)
            return nullptr;
        return view;
    }

    // Signs in and then starts a second run from what the first one stored. `preloads` is the end
    // of the progress text, the part that depends on the account. The fatal assertions leave only
    // this helper, so callers should have nothing after it that relies on its success.
    void expectProgressOfSignInAndNextRun(const QString &login, const QString &password, const QString &preloads)
    {
        LoadingView *view = openWithoutToken();
        ASSERT_TRUE(view) << steps.join(u", "_s).toStdString();
        EXPECT_EQ(details(view), u"Token Loading... Token Received\n"_s);
        // One event and no more: the page view of the screen. The check also guards the index
        // below.
        ASSERT_EQ(tracks.size(), 1);
        EXPECT_EQ(tracks[0].type, TrackEvent::PAGE);
        EXPECT_EQ(tracks[0].category, u"Loading View"_s);

        const QString loginPage = ServiceStorage::getInstance().authorizationURL();
        ASSERT_TRUE(standIn->authorize(QUrl::fromEncoded(loginPage.toUtf8(), QUrl::StrictMode), login, password));
        // Called directly because no login screen is up to do it. The authorization has to come
        // first, since the request token is exchanged here.
        session().getAccessToken();
        ASSERT_TRUE(waitForStep(ModelUpdateEvent::LOADING_COMPLETE)) << steps.join(u", "_s).toStdString();
        EXPECT_EQ(details(view), u"Token Loading... Token Received\nAccess Token Loading... Access Token Received\n"
                                 "User Loading... User Received\n"_s + preloads);
        // The key is kept once the keychain has kept its secret.
        ASSERT_TRUE(QTest::qWaitFor(
                [] { return ServiceStorage::getInstance().lso().value(ServiceStorage::ACCESS_TOKEN_KEY).isValid(); }, 30000));

        // The next run: the client holds the access token, so the subscriber comes first.
        closeScreens();
        openStorage();
        openScreens();
        const int tokensBefore = requestTokenCalls();
        view = screens->push<LoadingView>();
        // openScreens() has emptied `steps`, so this completion can only belong to the second run.
        ASSERT_TRUE(waitForStep(ModelUpdateEvent::LOADING_COMPLETE)) << steps.join(u", "_s).toStdString();
        EXPECT_EQ(details(view), u"User Loading... User Received\n"_s + preloads);
        EXPECT_EQ(requestTokenCalls(), tokensBefore);
        EXPECT_FALSE(steps.contains(ModelUpdateEvent::NEEDS_LOGIN));
    }

    static int requestTokenCalls()
    {
        int calls = 0;
        for (const QJsonValue &entry : standIn->requestLog())
            calls += entry[u"path"_s].toString() == u"/api/oauth/request_token"_s;
        return calls;
    }

    // Owns the bus and the session; null outside a run.
    std::unique_ptr<ScreenFixture> screens;
    // Event types in the order of their dispatch, with tracking events in their "type:action"
    // form.
    QStringList steps;
    QList<Track> tracks;
};

// The whole sign-in as the screen shows it, and the next run that starts from the kept token.
TEST_F(LoadingScreen, ProgressTextOfADiscAccountWithAndWithoutAStoredToken)
{
    expectProgressOfSignInAndNextRun(u"avery"_s, u"lantern-41"_s,
                                     u"Preloading Disc Queue... Loaded.\nPreloading Instant Queue... Loaded.\n"_s);
}

TEST_F(LoadingScreen, ProgressTextOfAStreamingOnlyAccountHasNoDiscQueue)
{
    // The text is compared whole, so a disc queue line appearing anywhere in it would fail the
    // test.
    expectProgressOfSignInAndNextRun(u"riley"_s, u"meadow-0"_s, u"Preloading Instant Queue... Loaded.\n"_s);
}

TEST_F(LoadingScreen, PartsStartHiddenAndEmpty)
{
    LoadingView *view = screens->push<LoadingView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isActionBarVisible());
    EXPECT_EQ(view->property("styleName").toString(), u"loadingStyle"_s);
    // The list type is spelled out because the members point to different widget classes, from
    // which no common element type can be deduced.
    for (const QWidget *part : std::initializer_list<const QWidget *>{
             view->reloadButton, view->infoButton, view->infoRect, view->infoLabel, view->errorContainer})
        EXPECT_FALSE(part->isVisible()) << part->objectName().toStdString();
    EXPECT_TRUE(view->infoLabel->text().isEmpty());
    // As plain text, markup in a served notice or a message is shown literally; QLabel's default
    // would guess the format from the text.
    EXPECT_EQ(view->loadingDetails->textFormat(), Qt::PlainText);
    EXPECT_EQ(view->infoLabel->textFormat(), Qt::PlainText);
}

// The web engine starts for the next screen's banner, after that screen's first paint: nothing of
// the start, its queues included, waits for it.
TEST_F(LoadingScreen, NoWebViewIsMadeDuringTheStartAndTheNextOneWaitsForItsScreen)
{
    WebViewSource &source = screens->injector().get<WebViewSource>();
    ASSERT_TRUE(openWithoutToken());
    EXPECT_TRUE(source.isHeld());
    // Its address doubles as the owner key of the two listeners below, which keeps them apart from
    // the fixture's own. They write to this local, so they must not outlive it.
    int webViewsWhileLoading = 0;
    const ListenerGuard guard(screens->bus(), &webViewsWhileLoading);
    for (const QString &notice : {ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE, ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE}) {
        // The count is taken at the moment a queue arrives and is added up, so a web view that
        // existed only for a while would still show at the end.
        screens->bus().addEventListener(notice, &webViewsWhileLoading, [&](const Event &) {
            webViewsWhileLoading += int(screens->window.findChildren<QWebEngineView *>().size());
        });
    }
    const QString loginPage = ServiceStorage::getInstance().authorizationURL();
    ASSERT_TRUE(standIn->authorize(QUrl::fromEncoded(loginPage.toUtf8(), QUrl::StrictMode), u"avery"_s, u"lantern-41"_s));
    session().getAccessToken();
    ASSERT_TRUE(waitForStep(ModelUpdateEvent::LOADING_COMPLETE)) << steps.join(u", "_s).toStdString();
    EXPECT_EQ(webViewsWhileLoading, 0);
    EXPECT_TRUE(screens->window.findChildren<QWebEngineView *>().isEmpty());
    EXPECT_TRUE(source.isHeld()) << "the next screen's banner waits for its paint";
}

TEST_F(LoadingScreen, AStallOffersTheReloadFirstAndTheInformationAfterAReload)
{
    LoadingView *view = openWithoutToken();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->reloadButton->isVisible());
    ASSERT_TRUE(shows(view->reloadButton, WaitMs));
    EXPECT_FALSE(view->infoButton->isVisible());

    ASSERT_TRUE(reloadAfterStall(view));
    EXPECT_FALSE(view->reloadButton->isVisible());
    // The stall after a reload offers the information instead of a second reload.
    ASSERT_TRUE(shows(view->infoButton, WaitMs));
    EXPECT_FALSE(view->reloadButton->isVisible());

    // After a reload an error still offers the reload, and stops the timer: no stall follows.
    view->infoButton->hide();
    // The stall above has used up the timer, which does not start again by itself. Without this
    // notice no timer would be running, and the wait for a hidden button below would prove
    // nothing.
    bus().dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::USER_MODEL_LOADING_CHANGE, false)); // a running timer
    bus().dispatchEvent(SystemErrorEvent(SystemErrorEvent::AUTH_ERROR, ServiceFault(u"fault"_s, u"Auth"_s)));
    EXPECT_TRUE(view->reloadButton->isVisible());
    EXPECT_FALSE(shows(view->infoButton, kStallMs * 3));
}

// The timer fires once per period without a notice; each notice starts a whole new period.
TEST_F(LoadingScreen, EveryNoticeStartsTheStallPeriodAgain)
{
    LoadingView *view = openWithoutToken();
    ASSERT_TRUE(view);
    ASSERT_TRUE(shows(view->reloadButton, WaitMs));

    // Fired and discarded: it does not come back by itself.
    view->reloadButton->hide();
    // The wait runs its full 800 ms, two stall periods, when the button stays hidden as expected.
    EXPECT_FALSE(shows(view->reloadButton, kStallMs * 2));

    // A late notice revives it, and notices within the period keep pushing it out.
    for (int i = 0; i < 4; ++i) {
        // Four rounds of 200 ms make 800 ms, twice the period of 400 ms. Had the notices not
        // restarted the timer, it would have fired about halfway through the loop.
        bus().dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::INSTANT_QUEUE_MODEL_LOADING_CHANGE, false));
        QTest::qWait(kStallMs / 2);
        EXPECT_FALSE(view->reloadButton->isVisible()) << i;
    }
    EXPECT_TRUE(shows(view->reloadButton, WaitMs));
    // Its condition did not hold: nothing was added.
    EXPECT_EQ(details(view), u"Token Loading... Token Received\n"_s);
}

TEST_F(LoadingScreen, ReloadStartsOverWithANewRequestTokenAndClearedCredentials)
{
    // From a signed-in run, so that there are credentials to clear.
    LoadingView *view = openWithoutToken();
    ASSERT_TRUE(view);
    const QString loginPage = ServiceStorage::getInstance().authorizationURL();
    ASSERT_TRUE(standIn->authorize(QUrl::fromEncoded(loginPage.toUtf8(), QUrl::StrictMode), u"avery"_s,
                                   u"lantern-41"_s));
    session().getAccessToken();
    ASSERT_TRUE(waitForStep(ModelUpdateEvent::LOADING_COMPLETE)) << steps.join(u", "_s).toStdString();
    ASSERT_TRUE(ServiceStorage::getInstance().accessTokenExists());
    // No other screen takes over in this fixture, so the stall comes even after a completed start
    // and brings the button this test needs.
    ASSERT_TRUE(shows(view->reloadButton, WaitMs));
    view->errorContainer->addError(ServiceFault(u"fault"_s, u"Earlier"_s), u"An earlier error"_s);
    view->errorContainer->show();

    const int tokensBefore = requestTokenCalls();
    // Emptied right before the click, so that the order checked below begins with it.
    steps.clear();
    QTest::mouseClick(view->reloadButton, Qt::LeftButton);
    // Emptied first, then the new request's own step.
    EXPECT_EQ(details(view), u"Token Loading... "_s);
    EXPECT_FALSE(view->reloadButton->isVisible());
    // The credentials are cleared before the new token is asked for, and the tracking comes last.
    // The reply needs the event loop, which has not been waited on since the click, so NEEDS_LOGIN
    // is not here yet.
    EXPECT_EQ(steps.join(u", "_s), u"logoutUser, getToken, event:Reload"_s);
    ASSERT_FALSE(tracks.isEmpty());
    EXPECT_EQ(tracks.last().category, u"Loading View"_s);
    EXPECT_EQ(tracks.last().action, u"Reload"_s);
    EXPECT_FALSE(ServiceStorage::getInstance().accessTokenExists());
    EXPECT_FALSE(session().user());
    // The alert keeps what it showed.
    EXPECT_TRUE(view->errorContainer->isVisible());
    EXPECT_EQ(view->errorContainer->message(), u"An earlier error"_s);

    ASSERT_TRUE(waitForStep(ModelUpdateEvent::NEEDS_LOGIN));
    EXPECT_EQ(details(view), u"Token Loading... Token Received\n"_s);
    EXPECT_EQ(requestTokenCalls(), tokensBefore + 1);
}

TEST_F(LoadingScreen, InformationShowsTheNoticeOrTheBuiltInOneWhenItCannotBeRead)
{
    const struct
    {
        const char *name;
        QJsonObject fault; // none: the stand-in's own notice
        QString notice;
    } cases[] = {
        {"served", {}, kStandInNotice},
        {"not found", {{u"status"_s, 404}}, GetFailureLoadingCommand::builtInNotice()},
        {"connection dropped", {{u"drop"_s, true}}, GetFailureLoadingCommand::builtInNotice()},
        {"not well-formed", {{u"body"_s, u"malformed"_s}}, GetFailureLoadingCommand::builtInNotice()},
    };
    LoadingView *view = openWithoutToken();
    ASSERT_TRUE(view);
    // The information button comes only with a stall after a reload, so the screen is brought
    // there once and then serves all the cases.
    ASSERT_TRUE(reloadAfterStall(view));
    ASSERT_TRUE(shows(view->infoButton, WaitMs));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(standIn->reset());
        if (!c.fault.isEmpty()) {
            // More than one: the network layer may send a GET again on a dropped connection.
            QJsonObject fault = c.fault;
            fault[u"count"_s] = 3;
            ASSERT_TRUE(standIn->injectFault(kNoticePath, fault));
        }
        // Three cases in a row expect the same built-in text. Without this marker, the text left
        // by one of them would pass for the result of the next.
        view->infoLabel->setText(u"stale"_s);
        tracks.clear();
        // Earlier cases have recorded this step already, so the wait below asks for one more than
        // there are now.
        const qsizetype notices = steps.count(ModelUpdateEvent::FAILURE_NOTICE_MODEL_CHANGE);
        QTest::mouseClick(view->infoButton, Qt::LeftButton);
        // At once, before the notice arrives.
        EXPECT_TRUE(details(view).isEmpty());
        EXPECT_TRUE(view->infoRect->isVisible());
        EXPECT_TRUE(view->infoLabel->isVisible());
        EXPECT_TRUE(view->infoButton->isVisible());
        ASSERT_EQ(tracks.size(), 1);
        EXPECT_EQ(tracks[0].category, u"Loading View"_s);
        EXPECT_EQ(tracks[0].action, u"loading"_s);
        EXPECT_EQ(tracks[0].label, u"failedLoading"_s);
        ASSERT_TRUE(waitForStep(ModelUpdateEvent::FAILURE_NOTICE_MODEL_CHANGE, notices + 1));
        EXPECT_EQ(view->infoLabel->text(), c.notice);
    }
    // The built-in notice keeps its paragraphs apart.
    EXPECT_EQ(GetFailureLoadingCommand::builtInNotice().count(u"\r\n\r"_s), 3);
    // Three separators make four parts, the first being "Notice:" alone.
    EXPECT_TRUE(GetFailureLoadingCommand::builtInNotice().startsWith(u"Notice:\r\n\rWe are hitting"_s));
}

// Keeps three results apart: the description's text, an empty string for a well-formed document
// whose root has no such child, and no value for one that cannot be parsed. The cut-off document
// gives no value although part of its description was readable, and text inside a nested element
// is not gathered.
TEST(FailureNoticeDocument, TheRootsDescriptionIsTheNotice)
{
    const struct
    {
        QByteArray document;
        std::optional<QString> notice;
    } cases[] = {
        {"<any><description>Back &amp; soon \xc3\xa9</description></any>", u"Back & soon \u00e9"_s},
        {"<?xml version=\"1.0\"?><n><title>t</title><description><b>x</b></description></n>", u""_s},
        {"<n><title>no description</title></n>", u""_s},
        // Only a child of the root counts.
        {"<n><inner><description>deep</description></inner></n>", u""_s},
        {"<n><description>cut off", std::nullopt},
        {"", std::nullopt},
        {"not xml at all", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        EXPECT_EQ(GetFailureLoadingCommand::noticeOf(c.document), c.notice);
    }
}

TEST_F(LoadingScreen, SessionAndQueueErrorsGoIntoTheAlertWhichCloses)
{
    // The real one: the request token fails twice, the first time silently retried.
    ASSERT_TRUE(standIn->injectFault(u"/api/oauth/request_token"_s,
                                     {{u"count"_s, 2}, {u"status"_s, 500}, {u"body"_s, u"error-element"_s},
                                      {u"message"_s, u"Injected failure"_s}}));
    // The push starts the session, so the faults had to be in place before it.
    LoadingView *view = screens->push<LoadingView>();
    ASSERT_TRUE(view);
    // A widget has the focus only while its window is active; without this the hasFocus() checks
    // below could not hold.
    screens->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screens->window));
    ASSERT_TRUE(waitForStep(SystemErrorEvent::AUTH_ERROR)) << steps.join(u", "_s).toStdString();
    EXPECT_TRUE(view->errorContainer->isVisible());
    EXPECT_FALSE(view->errorContainer->message().isEmpty());
    ASSERT_TRUE(view->errorContainer->fault());
    EXPECT_TRUE(view->reloadButton->isVisible());
    QTest::mouseClick(view->errorContainer->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(view->errorContainer->isVisible());
    EXPECT_TRUE(view->hasFocus());

    for (const QString &type :
         {SystemErrorEvent::AUTH_ERROR, SystemErrorEvent::DISC_QUEUE_ERROR, SystemErrorEvent::INSTANT_QUEUE_ERROR}) {
        SCOPED_TRACE(type.toStdString());
        // Hidden by hand, so that seeing it again below can only be the work of this round's
        // error.
        view->reloadButton->hide();
        const QString message = type + u" could not be loaded."_s;
        bus().dispatchEvent(SystemErrorEvent(type, ServiceFault(u"fault"_s, u"Queue"_s, u"500"_s), message));
        EXPECT_TRUE(view->errorContainer->isVisible());
        EXPECT_EQ(view->errorContainer->message(), message);
        EXPECT_TRUE(view->reloadButton->isVisible());

        QTest::mouseClick(view->errorContainer->closeButton(), Qt::LeftButton);
        EXPECT_FALSE(view->errorContainer->isVisible());
        EXPECT_TRUE(view->hasFocus());
    }
    // Another screen's errors are not this one's.
    view->reloadButton->hide();
    bus().dispatchEvent(SystemErrorEvent(SystemErrorEvent::AT_HOME_ERROR, ServiceFault(u"fault"_s, u"Home"_s)));
    EXPECT_FALSE(view->errorContainer->isVisible());
    EXPECT_FALSE(view->reloadButton->isVisible());
}

TEST_F(LoadingScreen, ReleasingBackOrHomeExits)
{
    LoadingView *view = screens->push<LoadingView>();
    ASSERT_TRUE(view);
    const struct
    {
        HardwareKeys::Key key;
        HardwareKeys::Phase phase;
        int exits;
    } cases[] = {
        {HardwareKeys::Key::Back, HardwareKeys::Phase::Up, 1},
        {HardwareKeys::Key::Home, HardwareKeys::Phase::Up, 1},
        // The press of back is the application's; menu and search are not this screen's.
        {HardwareKeys::Key::Back, HardwareKeys::Phase::Down, 0},
        {HardwareKeys::Key::Menu, HardwareKeys::Phase::Up, 0},
        {HardwareKeys::Key::Search, HardwareKeys::Phase::Up, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.key));
        screens->exits = 0;
        // The return value tells whether the key was taken, so it has to be true exactly where an
        // exit is expected; a key the screen does not use is passed on.
        EXPECT_EQ(screens->hardwareKeys.deliver(c.key, c.phase), c.exits == 1);
        EXPECT_EQ(screens->exits, c.exits);
    }

    // A real key: Escape stands for back on a desktop.
    screens->exits = 0;
    // The press alone does nothing and the release exits, the same split as between Phase::Down
    // and Phase::Up above.
    QTest::keyPress(view, Qt::Key_Escape);
    EXPECT_EQ(screens->exits, 0);
    QTest::keyRelease(view, Qt::Key_Escape);
    EXPECT_EQ(screens->exits, 1);

    // Gone from the screen, it no longer listens.
    screens->navigator.removeAll();
    screens->exits = 0;
    EXPECT_FALSE(screens->hardwareKeys.deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Up));
    EXPECT_EQ(screens->exits, 0);
}

} // namespace
