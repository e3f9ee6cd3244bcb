#include "support/ListenerGuard.h"
#include "support/ScreenFixture.h"
#include "support/StandInServices.h"
#include "support/Wait.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/AuthenticationModel.h"
#include "platform/WebView.h"
#include "services/AuthService.h"
#include "views/LoginView.h"
#include "views/components/ErrorAlert.h"
#include "views/mediators/LoginMediator.h"
#include "webapis/services/ServiceStorage.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {


// A copy of a tracking event's strings, readable after the dispatch has ended.
struct Track
{
    QString type, category, action, label;
};

// The login screen of a run against the stand-in: the session has asked for a request token and
// announced "needsLogin", and the screen is put up as the application would put it up.
class LoginScreen : public StandInServices
{
protected:
    LoginScreen()
        : StandInServices({.loaderTimeoutMs = 10000, .keychainService = u"vandry-login-test"_s, .testPaths = true,
                           .clearApplicationStore = true})
    {
    }

    void SetUp() override
    {
        // A failed base setup ends SetUp() here, with `screens` still null.
        ASSERT_NO_FATAL_FAILURE(StandInServices::SetUp());
        screens = std::make_unique<ScreenFixture>();
        // Registered before the session starts, so its first request is recorded too. Types not
        // listed here leave no trace in `steps`; tracking goes into `tracks` alone.
        for (const QString &type : {ModelUpdateEvent::NEEDS_LOGIN, ModelUpdateEvent::ACCESS_TOKEN_MODEL_CHANGE,
                                    ModelUpdateEvent::USER_MODEL_CHANGE, ModelUpdateEvent::LOADING_COMPLETE,
                                    RequestDataEvent::GET_TOKEN, RequestDataEvent::GET_ACCESS_TOKEN,
                                    SystemErrorEvent::AUTH_ERROR})
            bus().addEventListener(type, this, [this](const Event &event) { steps.append(event.type()); });
        for (const QString &type : {TrackEvent::PAGE, TrackEvent::EVENT})
            bus().addEventListener(type, this, [this](const Event &event) {
                // Relies on events of both types being TrackEvent objects.
                const auto &track = static_cast<const TrackEvent &>(event);
                tracks.append({track.type(), track.category(), track.action(), track.label()});
            });
    }

    void TearDown() override
    {
        // `screens` is null when SetUp() ended early. Otherwise the listeners go first, because
        // they capture this fixture and the bus is reached through `screens`.
        if (screens)
            bus().removeAllEventListeners(this);
        screens.reset();
        StandInServices::TearDown();
    }

    // Like session(), valid only while `screens` is set.
    EventDispatcher &bus() { return screens->bus(); }
    AuthenticationModel &session() { return screens->injector().get<AuthenticationModel>(); }

    // `steps` is not emptied during a test, so a step from an earlier sign-in satisfies a plain
    // wait at once. Tests that sign in twice take the count first and wait for one more.
    bool waitForStep(const QString &step, qsizetype count = 1)
    {
        return QTest::qWaitFor([&] { return steps.count(step) >= count; }, WaitMs);
    }

    // The session runs first because the address of the login page carries the request token,
    // which is there once NEEDS_LOGIN has been announced. Returns null when that does not happen
    // in time.
    LoginView *openLoginScreen()
    {
        session().startLoadingProcess();
        if (!waitForStep(ModelUpdateEvent::NEEDS_LOGIN))
            return nullptr;
        return screens->push<LoginView>();
    }

    // Null when the mediator found is not a LoginMediator, so tests check the result before they
    // rely on it.
    LoginMediator *mediatorOf(LoginView *view)
    {
        return dynamic_cast<LoginMediator *>(screens->context.mediatorMap().mediatorFor(view));
    }

    // Read anew at each call, because the address changes with every new request token.
    static QUrl loginPage()
    {
        return QUrl::fromEncoded(ServiceStorage::getInstance().authorizationURL().toUtf8(), QUrl::StrictMode);
    }
    // The request token now waiting for a sign-in; a new login request replaces it, so tests that
    // need the earlier one keep a copy.
    static QString pendingToken() { return ServiceStorage::getInstance().oauthToken(); }
    // Builds the address the service sends the browser to after a sign-in: for the token "abc" it
    // is the callback link followed by ?oauth_token=abc.
    static QUrl callbackWith(const QString &token)
    {
        QUrl url(AuthService::CALLBACK_LINK());
        url.setQuery(u"oauth_token="_s + token);
        return url;
    }

    // The spy notices only loads that finish after it was made, so this has to be called before
    // the event loop has had a chance to finish the page. False covers both a timeout and a load
    // that failed; when several loads end together, the last one counts.
    static bool waitForLoad(WebView *web)
    {
        QSignalSpy finished(web, &WebView::loadFinished);
        return finished.wait(WaitMs) && finished.last().first().toBool();
    }

    // All four fields have to match, since the list also holds page views and other actions.
    int successfulLogins() const
    {
        int n = 0;
        for (const Track &track : tracks)
            n += track.type == TrackEvent::EVENT && track.category == u"Login View"_s && track.action == u"login"_s
                 && track.label == u"successfulLogin"_s;
        return n;
    }

    // The fault in the alert, no page over it, and a way back to a working login page.
    void expectFailureShownAndANewSignIn(LoginView *view, const QString &spentToken)
    {
        EXPECT_FALSE(mediatorOf(view)->webView());
        // A web view that is hidden but not yet deleted is accepted; what matters is that no page
        // covers the alert.
        EXPECT_TRUE(screens->window.findChildren<QWebEngineView *>().isEmpty()
                    || !screens->window.findChild<QWebEngineView *>()->isVisible());
        // isVisibleTo() asks whether the widget would show if `view` did, so the answer does not
        // depend on the state of the window around it.
        EXPECT_TRUE(view->errorContainer->isVisibleTo(view));
        EXPECT_FALSE(view->errorContainer->message().isEmpty());
        EXPECT_TRUE(view->signInAgainButton->isVisibleTo(view));
        EXPECT_FALSE(view->statusLabel->isVisibleTo(view));

        // The first login request is already among the steps, so the wait below needs this count.
        const qsizetype loginsBefore = steps.count(ModelUpdateEvent::NEEDS_LOGIN);
        QTest::mouseClick(view->signInAgainButton, Qt::LeftButton);
        // Checked right after the click, without a wait: the credentials are dropped and the alert
        // cleared before the new request token arrives.
        EXPECT_FALSE(ServiceStorage::getInstance().accessTokenExists()) << "the half-finished sign-in is forgotten";
        EXPECT_TRUE(view->signInAgainButton->isHidden());
        EXPECT_TRUE(view->errorContainer->isHidden());
        ASSERT_TRUE(waitForStep(ModelUpdateEvent::NEEDS_LOGIN, loginsBefore + 1)) << steps.join(u", "_s).toStdString();
        // With the old token still pending, the new page could not lead to a sign-in.
        ASSERT_NE(pendingToken(), spentToken);

        // The application puts up a new login screen for it, with the new request token's page.
        LoginView *next = screens->push<LoginView>();
        ASSERT_TRUE(next);
        WebView *nextWeb = mediatorOf(next)->webView();
        ASSERT_TRUE(nextWeb);
        ASSERT_TRUE(waitForLoad(nextWeb));
        // Shows that the page was loaded for the new token and is not the old address again.
        EXPECT_EQ(QUrlQuery(nextWeb->url()).queryItemValue(u"oauth_token"_s), pendingToken());
    }

    // The web view is a child of the window and not of the screen, so its viewport is in window
    // coordinates. The content's rectangle is mapped to them to make the two comparable.
    static QRect contentInWindow(LoginView *view)
    {
        return QRect(view->content()->mapTo(view->window(), QPoint(0, 0)), view->content()->size());
    }

    // Owns the window, the bus and the session; null before SetUp() has made it and after
    // TearDown().
    std::unique_ptr<ScreenFixture> screens;
    // Event types in the order of their dispatch, for the whole test.
    QStringList steps;
    QList<Track> tracks;
};

TEST_F(LoginScreen, SigningInOnTheRealPageFetchesTheAccessTokenAndDropsThePageBeforeTheSubscriber)
{
    LoginView *view = openLoginScreen();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->title(), u"Authenticate"_s);
    EXPECT_TRUE(view->isActionBarVisible());
    EXPECT_TRUE(view->errorContainer->isHidden());
    ASSERT_FALSE(tracks.isEmpty());
    EXPECT_EQ(tracks.first().type, TrackEvent::PAGE);
    EXPECT_EQ(tracks.first().category, u"Login View"_s);

    LoginMediator *mediator = mediatorOf(view);
    ASSERT_TRUE(mediator);
    // A QPointer turns null when the web view is deleted, which is how the listener below can tell
    // that the page is really gone.
    QPointer<WebView> web = mediator->webView();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->widget()->parentWidget(), &screens->window);
    EXPECT_TRUE(web->isAttached());
    EXPECT_EQ(web->viewport(), contentInWindow(view)) << "over the screen, under its action bar";
    // Room is left above the page for the action bar.
    EXPECT_GT(web->viewport().top(), 0);

    // Kept now, for the callback address looked for at the end of the test.
    const QString token = pendingToken();
    ASSERT_TRUE(waitForLoad(web));
    EXPECT_EQ(web->url().path(), u"/web/oauth/login"_s);
    EXPECT_EQ(QUrlQuery(web->url()).queryItemValue(u"oauth_token"_s), token);

    // A screen of another size (a rotation): the page follows.
    const QRect before = web->viewport();
    screens->window.resize(800, 480);
    screens->navigator.resize(800, 480);
    // Without this check, a page and a content area that had both kept their old size would pass
    // the next one.
    EXPECT_NE(web->viewport(), before);
    EXPECT_EQ(web->viewport(), contentInWindow(view));

    // At the subscriber's arrival the page must be gone already.
    bool pageGoneAtUser = false;
    // The flag's address is the owner key of the listener below, so that it can be removed without
    // touching the fixture's own.
    const ListenerGuard guard(bus(), &pageGoneAtUser);
    bus().addEventListener(ModelUpdateEvent::USER_MODEL_CHANGE, &pageGoneAtUser, [&](const Event &) {
        // Looked at inside the event, because a look after the wait could not tell whether the
        // page went before or after the subscriber arrived.
        pageGoneAtUser = !web && !mediator->webView() && screens->window.findChildren<QWebEngineView *>().isEmpty();
    });
    // Declared before `frame` and so destroyed after it: the connection has ended by the time the
    // list it writes to goes away.
    QList<QUrl> locations;
    const QObject frame; // ends the connection with this frame
    QObject::connect(web, &WebView::locationChanging, &frame, [&](const QUrl &url) { locations << url; });
    // The script runs asynchronously in the page and its result is not read; the wait below sees
    // its effect through the bus. The form is submitted as a user would do it, so the callback
    // address comes from a real redirect.
    web->widget()->page()->runJavaScript(
        u"document.querySelector('input[name=login]').value = 'avery';"
        "document.querySelector('input[name=password]').value = 'lantern-41';"
        "document.querySelector('form').submit();"_s);

    ASSERT_TRUE(waitForStep(ModelUpdateEvent::USER_MODEL_CHANGE)) << steps.join(u", "_s).toStdString();
    bus().removeAllEventListeners(&pageGoneAtUser);
    EXPECT_TRUE(pageGoneAtUser);
    EXPECT_TRUE(session().receivedAccessToken());
    EXPECT_EQ(successfulLogins(), 1);
    // The page reports several addresses on its way, yet only one of them may ask for the access
    // token.
    EXPECT_EQ(steps.count(RequestDataEvent::GET_ACCESS_TOKEN), 1);
    ASSERT_TRUE(session().user());
    EXPECT_TRUE(locations.contains(callbackWith(token))) << "the stand-in sent the browser to the callback";
    EXPECT_TRUE(waitForStep(ModelUpdateEvent::LOADING_COMPLETE));
    // With the page gone, the status label is what the screen has to show.
    EXPECT_TRUE(view->statusLabel->isVisibleTo(view));
    EXPECT_TRUE(view->signInAgainButton->isHidden());
}

// Only the login-complete address of the pending sign-in ends it; each address is reported as
// the web view reports its navigations.
TEST_F(LoginScreen, OnlyTheLoginCompleteAddressWithThePendingTokenFinishesTheLogin)
{
    LoginView *view = openLoginScreen();
    ASSERT_TRUE(view);
    LoginMediator *mediator = mediatorOf(view);
    ASSERT_TRUE(mediator && mediator->webView());
    // The port is read off the callback itself, so that an address below differs from it only in
    // the part its case is about.
    const QUrl callback(AuthService::CALLBACK_LINK());
    const QString origin = u"http://127.0.0.1:%1"_s.arg(callback.port());
    const QString otherPort = u"http://127.0.0.1:%1"_s.arg(callback.port() + 1);

    struct Case
    {
        const char *what;
        QString address; // %1 is the pending token
        // Whether this address counts as the end of the login: one more access token request and
        // one more tracked login.
        bool finishes;
    };
    // Some addresses use a %1 of their own for the port. There the token's %1 is appended after
    // arg() has run, because arg() would replace both with the port.
    const QList<Case> cases{
        {"exact, with the pending token", origin + u"/maker/vandry/loginComplete.html?oauth_token=%1"_s, true},
        {"further query items", origin + u"/maker/vandry/loginComplete.html?lang=en&oauth_token=%1&x=1"_s, true},
        {"a fragment", origin + u"/maker/vandry/loginComplete.html?oauth_token=%1#done"_s, true},
        {"no token", origin + u"/maker/vandry/loginComplete.html"_s, false},
        {"a stale token", origin + u"/maker/vandry/loginComplete.html?oauth_token=stale-%1"_s, false},
        {"an empty token", origin + u"/maker/vandry/loginComplete.html?oauth_token="_s, false},
        {"another host", u"http://127.0.0.2:%1/maker/vandry/loginComplete.html?oauth_token="_s.arg(callback.port())
                             + u"%1"_s, false},
        {"a host named differently", u"http://localhost:%1/maker/vandry/loginComplete.html?oauth_token="_s.arg(
                                         callback.port()) + u"%1"_s, false},
        {"another port", otherPort + u"/maker/vandry/loginComplete.html?oauth_token=%1"_s, false},
        {"another scheme", u"https://127.0.0.1:%1/maker/vandry/loginComplete.html?oauth_token="_s.arg(callback.port())
                               + u"%1"_s, false},
        {"a longer path", origin + u"/maker/vandry/loginComplete.html.evil/?oauth_token=%1"_s, false},
        {"a path below", origin + u"/maker/vandry/loginComplete.html/more?oauth_token=%1"_s, false},
        {"another path", origin + u"/web/oauth/login?oauth_token=%1"_s, false},
        {"the path in other case", origin + u"/maker/vandry/logincomplete.html?oauth_token=%1"_s, false},
        {"the callback inside another address's query",
         origin + u"/web/oauth/login?next="_s
             + QString::fromLatin1(QUrl::toPercentEncoding(AuthService::CALLBACK_LINK())) + u"%3Foauth_token%3D%1"_s,
         false},
        {"the callback's origin as user info", origin + u"@evil.example/maker/vandry/loginComplete.html?oauth_token=%1"_s,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing in this loop waits, so no reply arrives between the cases: the page and the
        // pending token last through all of them, even after an address that finishes the login.
        ASSERT_TRUE(mediator->webView());
        const QString token = pendingToken();
        ASSERT_FALSE(token.isEmpty());
        // Works on a copy and leaves an address without %1 as it is. With the token "abc" the
        // stale case becomes "stale-abc", so a mere search for the token inside the value would
        // wrongly accept it.
        const QUrl address(QString(c.address).replace(u"%1"_s, token));
        // An address that cannot be parsed would be turned down for the wrong reason and the case
        // would prove nothing.
        ASSERT_TRUE(address.isValid()) << c.address.toStdString();
        const qsizetype calls = steps.count(RequestDataEvent::GET_ACCESS_TOKEN);
        const int logins = successfulLogins();

        // Emitted by hand in place of a navigation; its effects are there when the call returns,
        // so the counts can be compared at once.
        Q_EMIT mediator->webView()->locationChanging(address);

        // Each match asks again: the client drops the pending request for the new one.
        EXPECT_EQ(steps.count(RequestDataEvent::GET_ACCESS_TOKEN), calls + (c.finishes ? 1 : 0));
        EXPECT_EQ(successfulLogins(), logins + (c.finishes ? 1 : 0));
    }
}

TEST_F(LoginScreen, ARefusedAccessTokenLoadsTheLoginPageAgain)
{
    LoginView *view = openLoginScreen();
    ASSERT_TRUE(view);
    QPointer<WebView> web = mediatorOf(view)->webView();
    ASSERT_TRUE(web);
    // The first load has to be over before the addresses are collected, otherwise the original
    // login page could be taken for the reload expected below.
    ASSERT_TRUE(waitForLoad(web));
    const QString token = pendingToken();
    // One refusal only, so that a later request is answered normally.
    ASSERT_TRUE(standIn->injectFault(u"/api/oauth/access_token"_s, {{u"count"_s, 1}, {u"status"_s, 500}}));
    QList<QUrl> locations;
    const QObject frame; // ends the connection with this frame
    QObject::connect(web, &WebView::locationChanging, &frame, [&](const QUrl &url) { locations << url; });

    Q_EMIT web->locationChanging(callbackWith(token));
    ASSERT_TRUE(waitForStep(ModelUpdateEvent::ACCESS_TOKEN_MODEL_CHANGE));
    // The change is announced after a refusal too; this flag tells the two outcomes apart.
    EXPECT_FALSE(session().receivedAccessToken());
    ASSERT_TRUE(web) << "the page stays for another try";
    // The token is compared as well, so only a return to the same sign-in page counts.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QUrl &url : locations)
            if (url.path() == u"/web/oauth/login"_s && QUrlQuery(url).queryItemValue(u"oauth_token"_s) == token)
                return true;
        return false;
    }, WaitMs));
    EXPECT_TRUE(web->isAttached());
    // The session asks for a fresh request token, whose login screen replaces this one.
    EXPECT_TRUE(waitForStep(ModelUpdateEvent::NEEDS_LOGIN, 2));
}

// The access token came, the subscriber did not: the screen says so and leads to a new sign-in
// instead of leaving the user on a screen without a page.
TEST_F(LoginScreen, AFailedSubscriberFetchIsShownAndSigningInAgainBringsANewLoginPage)
{
    LoginView *view = openLoginScreen();
    ASSERT_TRUE(view);
    LoginMediator *mediator = mediatorOf(view);
    ASSERT_TRUE(mediator && mediator->webView());
    const QString token = pendingToken();
    ASSERT_TRUE(standIn->authorize(loginPage(), u"avery"_s, u"lantern-41"_s));
    // The address of `token` serves merely as the owner key of the listener below.
    const ListenerGuard guard(bus(), &token);
    bus().addEventListener(ModelUpdateEvent::ACCESS_TOKEN_MODEL_CHANGE, &token, [&](const Event &) {
        // The subscriber's address is known from here on, before it is asked for.
        standIn->injectFault(u"/api/users/"_s + ServiceStorage::getInstance().userId(),
                             {{u"count"_s, 1}, {u"status"_s, 500}});
    });

    Q_EMIT mediator->webView()->locationChanging(callbackWith(token));
    ASSERT_TRUE(waitForStep(SystemErrorEvent::AUTH_ERROR)) << steps.join(u", "_s).toStdString();
    bus().removeAllEventListeners(&token);
    // This pair of results marks the state under test: the sign-in itself was accepted, but there
    // is no subscriber to go on with.
    EXPECT_TRUE(session().receivedAccessToken());
    EXPECT_FALSE(session().user());
    expectFailureShownAndANewSignIn(view, token);
}

// The refused access token sends the session for a new request token, which fails too (after the
// silent retry): the page of the spent token must not hide the fault.
TEST_F(LoginScreen, AFailedRequestTokenAfterARefusalIsShownOverThePageAndSigningInAgainWorks)
{
    LoginView *view = openLoginScreen();
    ASSERT_TRUE(view);
    LoginMediator *mediator = mediatorOf(view);
    ASSERT_TRUE(mediator && mediator->webView());
    const QString token = pendingToken();
    ASSERT_TRUE(standIn->injectFault(u"/api/oauth/access_token"_s, {{u"count"_s, 1}, {u"status"_s, 500}}));
    // Two failures are needed. The first is retried silently, so with a count of 1 the retry would
    // succeed and AUTH_ERROR would not come.
    ASSERT_TRUE(standIn->injectFault(u"/api/oauth/request_token"_s, {{u"count"_s, 2}, {u"status"_s, 500}}));

    Q_EMIT mediator->webView()->locationChanging(callbackWith(token));
    ASSERT_TRUE(waitForStep(SystemErrorEvent::AUTH_ERROR)) << steps.join(u", "_s).toStdString();
    EXPECT_FALSE(session().receivedAccessToken());
    expectFailureShownAndANewSignIn(view, token);
}

// The service no longer takes the stored sign-in (refused before and after the clock check): the
// login page comes back with the reason above it, and a new sign-in there goes on as usual.
TEST_F(LoginScreen, ARefusedStoredSignInIsNamedAboveTheLoginPage)
{
    // A complete first sign-in, so that the session has something stored for the service to
    // refuse.
    LoginView *first = openLoginScreen();
    ASSERT_TRUE(first && mediatorOf(first)->webView());
    ASSERT_TRUE(standIn->authorize(loginPage(), u"avery"_s, u"lantern-41"_s));
    Q_EMIT mediatorOf(first)->webView()->locationChanging(callbackWith(pendingToken()));
    ASSERT_TRUE(waitForStep(ModelUpdateEvent::LOADING_COMPLETE)) << steps.join(u", "_s).toStdString();
    EXPECT_FALSE(session().refusedSignIn());

    const QString userPath = u"/api/users/"_s + ServiceStorage::getInstance().userId();
    ASSERT_TRUE(standIn->injectFault(userPath, {{u"count"_s, 2}, {u"status"_s, 401}}));
    // The first sign-in has recorded this step already, so the wait below asks for one more.
    const qsizetype logins = steps.count(ModelUpdateEvent::NEEDS_LOGIN);
    session().startLoadingProcess();
    ASSERT_TRUE(waitForStep(ModelUpdateEvent::NEEDS_LOGIN, logins + 1)) << steps.join(u", "_s).toStdString();
    // A 401 for the subscriber leads back to the login page without an error event, while the 500
    // in the failed fetch test above is reported as AUTH_ERROR.
    EXPECT_FALSE(steps.contains(SystemErrorEvent::AUTH_ERROR));
    ASSERT_TRUE(session().refusedSignIn());

    LoginView *view = screens->push<LoginView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->errorContainer->isVisibleTo(view));
    EXPECT_EQ(view->errorContainer->message(), AuthenticationModel::SIGN_IN_REFUSED);
    WebView *web = mediatorOf(view)->webView();
    ASSERT_TRUE(web);
    // The point at y = height is the first row below the alert. An alert at 50 with a height of 40
    // covers rows 50 to 89 and gives 90, where the page may already begin.
    const int alertBottom = view->errorContainer->mapTo(view->window(), QPoint(0, view->errorContainer->height())).y();
    EXPECT_GE(web->viewport().top(), alertBottom) << "the page leaves the alert in sight";
    // The page gives way at the top alone; its lower edge stays with the content.
    EXPECT_EQ(web->viewport().bottom(), contentInWindow(view).bottom());
    ASSERT_TRUE(waitForLoad(web));

    // Closed, the alert gives its room back to the page.
    QTest::mouseClick(view->errorContainer->closeButton(), Qt::LeftButton);
    EXPECT_EQ(web->viewport(), contentInWindow(view));

    ASSERT_TRUE(standIn->authorize(loginPage(), u"avery"_s, u"lantern-41"_s));
    // Taken before the second sign-in, since the first completion is still among the steps.
    const qsizetype completions = steps.count(ModelUpdateEvent::LOADING_COMPLETE);
    Q_EMIT web->locationChanging(callbackWith(pendingToken()));
    ASSERT_TRUE(waitForStep(ModelUpdateEvent::LOADING_COMPLETE, completions + 1)) << steps.join(u", "_s).toStdString();
    EXPECT_FALSE(session().refusedSignIn()) << "a new sign-in has nothing left to explain";
    ASSERT_TRUE(session().user());
}

TEST_F(LoginScreen, QueueFaultsGoIntoTheAlertWhichCloses)
{
    LoginView *view = openLoginScreen();
    ASSERT_TRUE(view);
    // The focus checks below need an active window.
    screens->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screens->window));
    for (const QString &type : {SystemErrorEvent::DISC_QUEUE_ERROR, SystemErrorEvent::INSTANT_QUEUE_ERROR}) {
        SCOPED_TRACE(type.toStdString());
        const QString message = type + u" could not be loaded."_s;
        // The error is handled within the dispatch, so the alert can be checked without a wait.
        bus().dispatchEvent(SystemErrorEvent(type, ServiceFault(u"fault"_s, u"Queue"_s, u"500"_s), message));
        EXPECT_TRUE(view->errorContainer->isVisibleTo(view));
        EXPECT_EQ(view->errorContainer->message(), message);

        QTest::mouseClick(view->errorContainer->closeButton(), Qt::LeftButton);
        EXPECT_TRUE(view->errorContainer->isHidden());
        EXPECT_TRUE(view->hasFocus());
    }
}

TEST_F(LoginScreen, OnlyBeingSentAwayEndsTheApplication)
{
    LoginView *view = openLoginScreen();
    ASSERT_TRUE(view);
    // Losing the focus is not being sent away: the inactive state must leave the application
    // running, while suspended and hidden each end it once.
    const struct
    {
        Qt::ApplicationState state;
        int exits;
    } cases[] = {
        {Qt::ApplicationActive, 0},
        {Qt::ApplicationInactive, 0}, // a desktop window that lost the focus
        {Qt::ApplicationSuspended, 1},
        {Qt::ApplicationHidden, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.state));
        // The exits add up over the cases, so each one is compared with the count just before it.
        const int before = screens->exits;
        // Emitting the signal does not change the application's real state, so this reaches only a
        // handler that goes by the signal's argument and not one that asks qGuiApp.
        Q_EMIT qGuiApp->applicationStateChanged(c.state);
        EXPECT_EQ(screens->exits, before + c.exits);
    }

    // The application object outlives the screen, so a connection left behind would still answer
    // the signal below and add an exit.
    screens->navigator.removeAll();
    const int before = screens->exits;
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_EQ(screens->exits, before) << "not once the login screen is gone";
}

} // namespace
