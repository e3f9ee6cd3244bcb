#include "support/StandInServices.h"
#include "support/Wait.h"

#include "app/VandryContext.h"
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "models/AuthenticationModel.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "platform/KeyValueStore.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/NetflixUser.h"
#include "webapis/vo/QueueItemVO.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The sign-in tests use another service name, so the secrets kept by the two suites do not meet in
// the keychain.
const QString kKeychainService = u"vandry-session-test"_s;

// Two sequences are compared as single lines of text, so a failure prints both in full. Order and
// repeats still count.
std::string joined(const QStringList &steps)
{
    return steps.join(u", "_s).toStdString();
}

// One run of the application without screens: the whole wiring, the session's steps recorded in
// the order the bus carried them.
class AppRun
{
public:
    // The listeners are added after start(), so what the bus carries during the start is not part
    // of steps.
    AppRun()
    {
        context.start();
        // The sequences compared in the tests are made of these twelve types alone; a step of
        // another type goes unrecorded. The three error types are included so that a failure shows
        // up as an extra step in the comparison.
        for (const QString &type : {ModelUpdateEvent::NEEDS_LOGIN, ModelUpdateEvent::LOADING_COMPLETE,
                                    ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE, ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE,
                                    RequestDataEvent::GET_TOKEN, RequestDataEvent::GET_USER,
                                    RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA,
                                    RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA, SetDataEvent::CLEAR_MODELS,
                                    SystemErrorEvent::AUTH_ERROR, SystemErrorEvent::DISC_QUEUE_ERROR,
                                    SystemErrorEvent::INSTANT_QUEUE_ERROR})
            context.eventDispatcher().addEventListener(type, this, [this](const Event &event) {
                steps.append(event.type());
            });
    }
    // The listeners capture this and append to steps. As steps is declared after context, it is
    // destroyed first, so the listeners have to be gone before the members are.
    ~AppRun() { context.eventDispatcher().removeAllEventListeners(this); }

    AuthenticationModel &session() { return context.injector().get<AuthenticationModel>(); }
    template<class T>
    T &get() { return context.injector().get<T>(); }
    // An authentication error ends the wait early, so a failed sign-in need not use up the
    // timeout; the second check then turns that end into false unless the step was recorded as
    // well. A step already in the list satisfies the wait at once, which matters when one run
    // signs in twice.
    bool waitFor(const QString &step, int ms = WaitMs)
    {
        return QTest::qWaitFor([&] { return steps.contains(step) || steps.contains(SystemErrorEvent::AUTH_ERROR); }, ms)
            && steps.contains(step);
    }

    VandryContext context{nullptr, false};
    QStringList steps;
};

class SessionFlow : public StandInServices
{
protected:
    SessionFlow()
        : StandInServices({.loaderTimeoutMs = 10000, .keychainService = kKeychainService, .testPaths = true,
                           .clearApplicationStore = true})
    {
    }

    // From the first step to the end of the preloads, the login form submitted as a browser would.
    void signIn(AppRun &run, const QString &login, const QString &password)
    {
        run.session().startLoadingProcess();
        // A fatal assertion returns from this helper only: the test is marked as failed, but its
        // body goes on after the call to signIn().
        ASSERT_TRUE(run.waitFor(ModelUpdateEvent::NEEDS_LOGIN)) << joined(run.steps);
        // The address is read after needsLogin, which the recorded sequences place after getToken.
        // Strict parsing turns a malformed address into an invalid URL, where the tolerant mode
        // would try to repair it and could hide the mistake.
        const QString loginPage = ServiceStorage::getInstance().authorizationURL();
        ASSERT_TRUE(standIn->authorize(QUrl::fromEncoded(loginPage.toUtf8(), QUrl::StrictMode), login, password));
        // Has to follow the authorization, as the application would after the browser is done.
        // From here the session runs through getUser and the preloads without further help.
        run.session().getAccessToken();
        ASSERT_TRUE(run.waitFor(ModelUpdateEvent::LOADING_COMPLETE)) << joined(run.steps);
    }

    int requestTokenCalls() const
    {
        // Each comparison adds 1 for a matching path and 0 for another. The sum covers the whole
        // log, so a caller that wants the requests of one run compares the counts before and after
        // it.
        int calls = 0;
        for (const QJsonValue &entry : standIn->requestLog())
            calls += entry[u"path"_s].toString() == u"/api/oauth/request_token"_s;
        return calls;
    }

    template<class Q>
    static void expectWholeQueue(AppRun &run)
    {
        // The list is null for a queue that was not loaded, so the fatal check comes before size()
        // is read through it. A list that exists but is empty fails too.
        const Q &queue = run.get<Q>();
        ASSERT_TRUE(queue.entireList()) << typeid(Q).name();
        EXPECT_TRUE(queue.holdsEntireQueue());
        EXPECT_GT(queue.entireList()->size(), 0);
    }
};

TEST_F(SessionFlow, ADiscAccountPreloadsBothQueuesAndTheNextRunGoesStraightToTheSubscriber)
{
    // Declared outside the block because it outlives the first run: the block destroys that AppRun
    // before the second is built, leaving the second with what the storage kept.
    QString userId;
    {
        AppRun run;
        signIn(run, u"avery"_s, u"lantern-41"_s);
        // The instant queue is asked for after the disc queue has changed, so the preloads run one
        // after the other. clearModels stands between getUser and the first preload, before there
        // is new data that it could wipe.
        EXPECT_EQ(joined(run.steps),
                  joined({u"getToken"_s, u"needsLogin"_s, u"getUser"_s, u"clearModels"_s,
                               u"initialLoadDiscQueueData"_s, u"discQueueModelChange"_s,
                               u"initialLoadInstantQueueData"_s, u"instantQueueModelChange"_s, u"loadingComplete"_s}));
        ASSERT_TRUE(run.session().user());
        EXPECT_EQ(run.session().user()->accountMaxNumberOfDiscs, 3);
        userId = run.session().user()->userId;
        expectWholeQueue<DiscQueueModel>(run);
        expectWholeQueue<InstantQueueModel>(run);
        // The key is kept once the keychain has kept its secret.
        ASSERT_TRUE(QTest::qWaitFor(
                [] { return ServiceStorage::getInstance().lso().value(ServiceStorage::ACCESS_TOKEN_KEY).isValid(); }, 30000));
    }

    openStorage();
    // Counted after the first run, whose sign-in asked for a request token itself. The later check
    // is therefore for an unchanged count, not for zero.
    const int tokensBefore = requestTokenCalls();
    AppRun next;
    next.session().startLoadingProcess();
    ASSERT_TRUE(next.waitFor(ModelUpdateEvent::LOADING_COMPLETE)) << joined(next.steps);
    // The same subscriber as last time: nothing to clear, no login page.
    EXPECT_EQ(joined(next.steps),
              joined({u"getUser"_s, u"initialLoadDiscQueueData"_s, u"discQueueModelChange"_s,
                           u"initialLoadInstantQueueData"_s, u"instantQueueModelChange"_s, u"loadingComplete"_s}));
    EXPECT_EQ(requestTokenCalls(), tokensBefore);
    ASSERT_TRUE(next.session().user());
    // The same id as in the first run shows that the kept token leads back to the same subscriber.
    EXPECT_EQ(next.session().user()->userId, userId);
    expectWholeQueue<DiscQueueModel>(next);
}

TEST_F(SessionFlow, AStreamingOnlyAccountPreloadsTheInstantQueueAlone)
{
    AppRun run;
    signIn(run, u"riley"_s, u"meadow-0"_s);
    EXPECT_EQ(joined(run.steps),
              joined({u"getToken"_s, u"needsLogin"_s, u"getUser"_s, u"clearModels"_s,
                           u"initialLoadInstantQueueData"_s, u"instantQueueModelChange"_s, u"loadingComplete"_s}));
    ASSERT_TRUE(run.session().user());
    // An account with zero discs gets no initialLoadDiscQueueData, unlike the account with three
    // in the test above. Its disc queue list stays null, which is not the same as an empty queue.
    EXPECT_EQ(run.session().user()->accountMaxNumberOfDiscs, 0);
    expectWholeQueue<InstantQueueModel>(run);
    EXPECT_FALSE(run.get<DiscQueueModel>().entireList());
}

// Logout in the middle of a run, then another subscriber: nothing of the first one stays, not even
// the disc queue that the streaming-only account never loads.
TEST_F(SessionFlow, AfterALogoutTheNextSubscriberSeesNothingOfTheLastOne)
{
    AppRun run;
    signIn(run, u"avery"_s, u"lantern-41"_s);
    expectWholeQueue<DiscQueueModel>(run);
    run.session().logoutUser();
    // There is no wait between logoutUser() and these checks: the session, the stored token and
    // the queue must be cleared by the time the call returns.
    EXPECT_FALSE(run.session().loadingComplete());
    EXPECT_FALSE(run.session().user());
    EXPECT_FALSE(ServiceStorage::getInstance().accessTokenExists());
    EXPECT_FALSE(run.get<DiscQueueModel>().entireList());

    // With the old steps still in the list, waitFor() would find needsLogin and loadingComplete of
    // the first sign-in and return before the second had got there.
    run.steps.clear();
    signIn(run, u"riley"_s, u"meadow-0"_s);
    // The sequence starts with getToken again, not with getUser as in a run that finds a kept
    // token: the logout has dropped it.
    EXPECT_EQ(joined(run.steps),
              joined({u"getToken"_s, u"needsLogin"_s, u"getUser"_s, u"clearModels"_s,
                      u"initialLoadInstantQueueData"_s, u"instantQueueModelChange"_s, u"loadingComplete"_s}));
    EXPECT_EQ(run.session().user()->accountMaxNumberOfDiscs, 0);
    EXPECT_FALSE(run.get<DiscQueueModel>().entireList());
    expectWholeQueue<InstantQueueModel>(run);
}

// A slow first fetch, a logout before it answers, and another subscriber: the queue held is the
// second one's, and the late answer for the first is never read.
TEST_F(SessionFlow, ALateQueueAnswerOfTheLastSubscriberIsNeverRead)
{
    QString averyId;
    QString morganId;
    for (const QJsonValue &account : standIn->accounts()) {
        if (account[u"login"_s] == u"avery"_s)
            averyId = account[u"user_id"_s].toString();
        if (account[u"login"_s] == u"morgan"_s)
            morganId = account[u"user_id"_s].toString();
    }
    ASSERT_FALSE(averyId.isEmpty());
    ASSERT_FALSE(morganId.isEmpty());
    // The 2500 ms leave time to log out while the request is still out, and they are over before
    // the 3000 ms wait further down ends.
    ASSERT_TRUE(standIn->injectFault(u"/api/users/%1/queues/disc/available"_s.arg(averyId), {{u"delay_ms"_s, 2500}}));

    AppRun run;
    // These are the steps of signIn() written out, because that helper waits for loadingComplete
    // and would run past the moment at which the logout has to fall.
    run.session().startLoadingProcess();
    ASSERT_TRUE(run.waitFor(ModelUpdateEvent::NEEDS_LOGIN)) << joined(run.steps);
    ASSERT_TRUE(standIn->authorize(
            QUrl::fromEncoded(ServiceStorage::getInstance().authorizationURL().toUtf8(), QUrl::StrictMode),
            u"avery"_s, u"lantern-41"_s));
    run.session().getAccessToken();
    ASSERT_TRUE(run.waitFor(RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA)) << joined(run.steps);
    // Makes sure that the request is still unanswered. Otherwise there would be no late answer and
    // the rest of the test would prove nothing.
    ASSERT_TRUE(run.get<DiscQueueModel>().loading());
    run.session().logoutUser();
    // Loading ends with the logout itself and does not wait for the delayed answer.
    EXPECT_FALSE(run.get<DiscQueueModel>().loading());

    run.steps.clear();
    signIn(run, u"morgan"_s, u"harbor-527"_s);
    // qWait() keeps the event loop running, so a late answer that did get through would be handled
    // here and show in the checks below.
    QTest::qWait(3000); // past the first subscriber's answer
    const DiscQueueModel &queue = run.get<DiscQueueModel>();
    ASSERT_TRUE(queue.holdsEntireQueue());
    // A queue longer than one answer can hold has to be put together from several, so this covers
    // the joining of answers after the interrupted load too.
    EXPECT_GT(queue.entireList()->size(), 500) << "more than one answer holds";
    // An entry's id contains the id of its subscriber, so a single foreign entry mixed into the
    // right queue is caught as well.
    for (const auto &entry : *queue.entireList())
        ASSERT_TRUE(entry->id().contains(u"/users/%1/"_s.arg(morganId))) << entry->id().toStdString();
    EXPECT_FALSE(queue.loading());
    EXPECT_FALSE(run.get<InstantQueueModel>().loading());
    EXPECT_FALSE(ServiceStorage::getInstance().lastDiscQueueETag().isEmpty());
    // One change for the whole queue, although it came in several answers. A second change would
    // mean that the late answer had been taken in.
    EXPECT_EQ(run.steps.count(ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE), 1) << joined(run.steps);
    // The second subscriber's queue was asked for.
    int morganListings = 0;
    // The queue takes more than one answer, so the check asks for at least one listing and not for
    // an exact number.
    for (const QJsonValue &entry : standIn->requestLog())
        morganListings += entry[u"path"_s].toString() == u"/api/users/%1/queues/disc/available"_s.arg(morganId);
    EXPECT_GE(morganListings, 1);
}

} // namespace
