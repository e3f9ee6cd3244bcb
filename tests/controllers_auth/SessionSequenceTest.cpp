/*
 * Runs the sign-in session against a fake network and compares the order of the steps it records
 * with the order expected. A case scripts answers through loaders first, then calls the model,
 * then waits with waitForStep() until the session has got as far as a named step. What the session
 * kept is read back from model(), storage() and appStore(). Cases with several rows call restart()
 * before each row, since the expected step lists and request counts start from nothing.
 */
#include "SessionFixture.h"

#include "support/AnsweringSecretStore.h"
#include "webapis/events/NetflixFaultEvent.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the fixture; it gives the cases below their suite name.
class Session : public SessionFixture
{
};

// The steps from the first occurrence of the named one, that one included. If it was never
// recorded, indexOf() gives -1 and mid() returns the full list, so the comparison fails and prints
// the whole run.
QStringList after(const QStringList &steps, const QString &from)
{
    return steps.mid(steps.indexOf(from));
}

// Readable in a failure message.
std::string joined(const QStringList &steps)
{
    return steps.join(u", "_s).toStdString();
}

// Goes through the sign-in in two halves, because the session stops at the login page until
// getAccessToken() is called.
TEST_F(Session, SignsInThroughTheLoginPageAndPreloadsTheQueuesTheAccountHas)
{
    struct Case
    {
        // Goes into the subscriber's record and decides whether the disc queue is preloaded.
        int discs;
        // The steps expected behind userModelChange, up to the end of the loading.
        QStringList preloads;
    };
    // With 3 discs the disc queue loads first and the instant queue follows. With 0 discs the two
    // disc steps are missing and the instant queue comes directly after the subscriber.
    // loadingComplete closes both.
    const QList<Case> cases = {
        {3, {u"initialLoadDiscQueueData"_s, u"discQueueModelChange"_s, u"initialLoadInstantQueueData"_s,
             u"instantQueueModelChange"_s, u"loadingComplete"_s}},
        {0, {u"initialLoadInstantQueueData"_s, u"instantQueueModelChange"_s, u"loadingComplete"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.discs);
        restart();
        // Answers for both halves are scripted here; the last two wait until the login page is
        // passed.
        loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer()));
        loaders->answer(u"/oauth/access_token"_s, FakeReply::ok(accessAnswer()));
        loaders->answer(u"/users/u1"_s, FakeReply::ok(userRecord("u1", c.discs)));

        model().startLoadingProcess();
        ASSERT_TRUE(waitForStep(u"needsLogin"_s));
        // moveToView is expected behind needsLogin although the wait names only needsLogin, so
        // both must be recorded by the time the wait returns.
        EXPECT_EQ(joined(steps), joined(QStringList{u"tokenModelLoadingChange=1"_s, u"getToken"_s, u"tokenModelLoadingChange=0"_s,
                                      u"tokenModelChange"_s, u"needsLogin"_s, u"moveToView=Login View"_s}));
        EXPECT_TRUE(model().receivedToken());
        const QUrlQuery sent(loaders->requestsTo(u"/oauth/request_token"_s).first().url);
        EXPECT_EQ(sent.queryItemValue(u"oauth_consumer_key"_s), AppKey);
        // Strict parsing rejects badly encoded text instead of repairing it, which would leave the
        // callback below empty. The callback is then compared fully decoded, so it has to be
        // encoded exactly once.
        const QUrlQuery login(QUrl::fromEncoded(storage().authorizationURL().toUtf8(), QUrl::StrictMode));
        EXPECT_EQ(login.queryItemValue(u"oauth_callback"_s, QUrl::FullyDecoded).toStdString(),
                  AuthService::CALLBACK_LINK().toStdString());
        EXPECT_EQ(AuthService::CALLBACK_LINK(), MakerBase + u"/vandry/loginComplete.html"_s);
        EXPECT_TRUE(storage().autoSaveAuthorization());

        model().getAccessToken(); // the login screen reached the callback
        ASSERT_TRUE(waitForStep(u"loadingComplete"_s));
        // The steps were not cleared after the first half, so after() cuts off the request-token
        // part before the comparison.
        QStringList expected = {u"accessTokenModelLoadingChange=1"_s, u"getAccessToken"_s,
                                u"accessTokenModelLoadingChange=0"_s, u"accessTokenModelChange"_s, u"userModelLoadingChange=1"_s,
                                u"getUser"_s, u"userModelLoadingChange=0"_s,
                                u"clearModels"_s, // nobody was held
                                u"userModelChange"_s};
        expected += c.preloads;
        EXPECT_EQ(joined(after(steps, u"accessTokenModelLoadingChange=1"_s)), joined(expected));
        EXPECT_TRUE(model().loadingComplete());
        ASSERT_TRUE(model().user());
        EXPECT_EQ(model().user()->userId, u"u1"_s);
        // The id must reach the store as well as the model: the next start compares it with the
        // subscriber the server names.
        EXPECT_EQ(appStore().value(AuthenticationModel::APPLICATION_USER).toMap().value(u"userId"_s), u"u1"_s);
    }
}

// A held access token skips the request token and the login page; only another subscriber than
// the one of the last run drops the lists held for that one.
TEST_F(Session, AStoredAccessTokenGoesStraightToTheSubscriber)
{
    struct Case
    {
        // The subscriber left by the last run; empty stores none.
        QString storedUser;
        // Whether clearModels is expected between the fetch and userModelChange.
        bool clears;
    };
    // The server names u1 in all three rows. With nothing stored the lists are dropped, with u1
    // stored they stay, and with u2 stored they belong to somebody else and are dropped.
    for (const Case &c : QList<Case>{{u""_s, true}, {u"u1"_s, false}, {u"u2"_s, true}}) {
        SCOPED_TRACE(c.storedUser.toStdString());
        restart();
        holdAccessToken();
        if (!c.storedUser.isEmpty())
            storeApplicationUser(c.storedUser);
        // No discs, so the expected steps below go straight to the instant queue.
        loaders->answer(u"/users/u1"_s, FakeReply::ok(userRecord("u1", 0)));

        model().startLoadingProcess();
        ASSERT_TRUE(waitForStep(u"loadingComplete"_s));
        EXPECT_EQ(requestsTo(u"/oauth/request_token"_s), 0);
        QStringList expected = {u"userModelLoadingChange=1"_s, u"getUser"_s, u"userModelLoadingChange=0"_s};
        if (c.clears)
            expected << u"clearModels"_s;
        expected << u"userModelChange"_s << u"initialLoadInstantQueueData"_s << u"instantQueueModelChange"_s
                 << u"loadingComplete"_s;
        EXPECT_EQ(joined(steps), joined(expected));
    }
}

// The first failure is hidden from the user but still tracked; the second one in the same run is
// shown.
TEST_F(Session, AFailedRequestTokenIsRetriedSilentlyOnceARun)
{
    // Qt's own texts carry the signed address; the analytics label must not.
    const QString loaderText = u"Error transferring https://api.test/api/oauth/request_token?oauth_consumer_key="_s
                             + AppKey + u"&oauth_signature=c2lnbmF0dXJl - server replied: Internal Server Error"_s;
    // Answers for one address are used up in the order they were scripted: the 500 meets the first
    // request, the token meets the retry.
    loaders->answer(u"/oauth/request_token"_s, FakeReply::httpError(500, loaderText));
    loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer()));
    // A leftover list, so that the empty store below proves more than the loss of the token.
    appStore().setValue(u"DiscQueueList"_s, QVariantList{1});
    holdAccessToken(); // in the store, but the request token failed: everything is dropped

    model().getToken();
    ASSERT_TRUE(waitForStep(u"needsLogin"_s));
    EXPECT_EQ(requestsTo(u"/oauth/request_token"_s), 2);
    // The retry must not show up as an error, although the failure was an HTTP 500.
    EXPECT_FALSE(steps.contains(u"authError"_s));
    EXPECT_TRUE(appStore().isEmpty());
    EXPECT_FALSE(storage().accessTokenExists());
    const auto *track = lastOf<TrackEvent>(TrackEvent::EVENT);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->category(), u"Fault"_s);
    EXPECT_EQ(track->action(), u"authError"_s);
    // Neither the consumer key nor the signature from the loader's text may reach the label.
    EXPECT_FALSE(track->label().contains(AppKey));
    EXPECT_FALSE(track->label().contains(u"c2lnbmF0dXJl"_s));

    // The next failure of the run, after a reload too, is reported at once.
    steps.clear();
    // Only one failure is scripted and no token behind it, as no retry is expected this time.
    loaders->answer(u"/oauth/request_token"_s, FakeReply::httpError(500));
    model().clearApplicationData();
    model().getToken();
    ASSERT_TRUE(waitForStep(u"authError"_s));
    // Two requests from the first half and one from this one. A fourth would mean that clearing
    // the data had given the silent retry back.
    EXPECT_EQ(requestsTo(u"/oauth/request_token"_s), 3);
    const auto *error = lastOf<SystemErrorEvent>(SystemErrorEvent::AUTH_ERROR);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault().httpStatus(), 500);
    EXPECT_FALSE(error->details().isEmpty());
    EXPECT_FALSE(model().loadingToken());
    EXPECT_FALSE(model().receivedToken());
}

// A refused sign-in shows no error and brings up a login page for a new request token: the old
// one is spent.
TEST_F(Session, ARefusedAccessTokenStartsOverWithANewRequestToken)
{
    struct Case
    {
        // Names the row in a failure message.
        const char *name;
        FakeReply answer;
        // Whether an analytics event is expected. The two ok answers with an empty field are not
        // tracked, the HTTP 403 is.
        bool tracked;
    };
    // An answer can arrive as ok and still be unusable, with the subscriber id or the token secret
    // empty. Both must end like a plain refusal: no subscriber is fetched and the login page
    // returns.
    const QList<Case> cases = {
        {"no subscriber id", FakeReply::ok(accessAnswer("")), false},
        {"no token secret", FakeReply::ok("oauth_token=at1&oauth_token_secret=&user_id=u1"), false},
        {"refused", FakeReply::httpError(403, u"Forbidden"_s), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // rt1 serves the first login page and rt2 the one after the refusal; the order of
        // scripting decides which request gets which.
        loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer(u"rt1"_s)));
        loaders->answer(u"/oauth/access_token"_s, c.answer);
        loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer(u"rt2"_s)));
        model().getToken();
        ASSERT_TRUE(waitForStep(u"needsLogin"_s));
        // Without this the next wait would find the first needsLogin and return before the refusal
        // was handled.
        steps.clear();

        model().getAccessToken();
        ASSERT_TRUE(waitForStep(u"needsLogin"_s));
        QStringList sequence = steps;
        // The tracking event appears in one row only; taking it out lets the three rows share one
        // expected order.
        sequence.removeAll(u"event"_s);
        EXPECT_EQ(joined(sequence.mid(0, 5)),
                  joined(QStringList{u"accessTokenModelLoadingChange=1"_s, u"getAccessToken"_s,
                               u"accessTokenModelLoadingChange=0"_s, u"accessTokenModelChange"_s,
                               u"tokenModelLoadingChange=1"_s}));
        EXPECT_FALSE(model().receivedAccessToken());
        EXPECT_FALSE(steps.contains(u"getUser"_s));
        EXPECT_FALSE(steps.contains(u"authError"_s));
        EXPECT_EQ(steps.contains(u"event"_s), c.tracked);
        EXPECT_EQ(requestsTo(u"/oauth/request_token"_s), 2);
        // The login page must carry the new token; with rt1 the user would sign in with a spent
        // one.
        EXPECT_TRUE(storage().authorizationURL().contains(u"oauth_token=rt2"_s));
    }
}

// The same HTTP 500 is survivable or fatal depending on whether a subscriber is stored.
TEST_F(Session, AFailedSubscriberFetch)
{
    // With a subscriber held from the last run, the session goes on with that one.
    holdAccessToken();
    // This is the only difference in set-up from the second half.
    storeApplicationUser(u"u1"_s);
    loaders->answer(u"/users/u1"_s, FakeReply::httpError(500));
    model().getUser();
    ASSERT_TRUE(waitForStep(u"loadingComplete"_s));
    EXPECT_FALSE(steps.contains(u"authError"_s));
    // The held subscriber stays the same one, so the lists held for that one stay too.
    EXPECT_FALSE(steps.contains(u"clearModels"_s));
    EXPECT_TRUE(model().receivedUser());
    const auto *track = lastOf<TrackEvent>(TrackEvent::EVENT);
    ASSERT_TRUE(track);
    // The user sees nothing of the failure, but it is tracked.
    EXPECT_EQ(track->action(), u"userError"_s);

    // Without one, it fails.
    restart();
    holdAccessToken();
    loaders->answer(u"/users/u1"_s, FakeReply::httpError(500));
    model().getUser();
    ASSERT_TRUE(waitForStep(u"authError"_s));
    // userModelChange comes even though there is no subscriber, and the error follows it.
    EXPECT_EQ(joined(after(steps, u"userModelLoadingChange=0"_s)),
              joined(QStringList{u"userModelLoadingChange=0"_s, u"userModelChange"_s, u"authError"_s}));
    EXPECT_FALSE(model().receivedUser());
    EXPECT_FALSE(model().user());
}

// A token the server no longer takes is dropped rather than carried on with the stored subscriber.
TEST_F(Session, ASubscriberFetchStillRefusedAfterTheClockCheckAsksForANewSignIn)
{
    holdAccessToken();
    storeApplicationUser(u"u1"_s);
    // The first 401 leads to a request for the server's time and the fetch is sent once more. The
    // second 401 is final, so a third fetch would be wrong.
    loaders->answer(u"/users/u1"_s, FakeReply::httpError(401, u"Unauthorized"_s));
    loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok("<server_time>1700000000</server_time>"));
    loaders->answer(u"/users/u1"_s, FakeReply::httpError(401, u"Unauthorized"_s));
    loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer()));

    model().startLoadingProcess();
    ASSERT_TRUE(waitForStep(u"needsLogin"_s));
    EXPECT_EQ(requestsTo(u"/users/u1"_s), 2);
    // The token is dropped within the session: logoutUser appears here without the clearModels and
    // logoutComplete of a logout by the user, and a new request token follows at once.
    EXPECT_EQ(joined(after(steps, u"userModelLoadingChange=0"_s)),
              joined(QStringList{u"userModelLoadingChange=0"_s, u"logoutUser"_s, u"userModelChange"_s, u"tokenModelLoadingChange=1"_s,
                           u"getToken"_s, u"tokenModelLoadingChange=0"_s, u"tokenModelChange"_s,
                           u"needsLogin"_s, u"moveToView=Login View"_s}));
    EXPECT_FALSE(storage().accessTokenExists());
    EXPECT_FALSE(model().user());
    // The stored subscriber goes too, or the next start could carry on with it.
    EXPECT_FALSE(appStore().contains(AuthenticationModel::APPLICATION_USER));
    EXPECT_FALSE(steps.contains(u"authError"_s));
    EXPECT_FALSE(steps.contains(u"initialLoadInstantQueueData"_s));
}

TEST_F(Session, LogoutEndsTheSessionAndForgetsTheSubscriber)
{
    holdAccessToken();
    loaders->answer(u"/users/u1"_s, FakeReply::ok(userRecord("u1", 2)));
    model().startLoadingProcess();
    ASSERT_TRUE(waitForStep(u"loadingComplete"_s));
    appStore().setValue(u"AtHomeList"_s, QVariantList{1});
    steps.clear();

    model().logoutUser();
    // Compared without waiting: the whole logout has to run within the call.
    EXPECT_EQ(joined(steps), joined(QStringList{u"logoutUser"_s, u"clearModels"_s, u"logoutComplete"_s}));
    EXPECT_FALSE(model().loadingComplete());
    EXPECT_FALSE(model().user());
    // The list added above must be gone along with the subscriber, so the whole store is emptied.
    EXPECT_TRUE(appStore().isEmpty());
    EXPECT_FALSE(storage().accessTokenExists());
    EXPECT_FALSE(storage().user());
    // No preload is left waiting to complete a session that has ended.
    bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE, {}));
    // The instant queue's change is the last step before loadingComplete in a normal start; after
    // a logout it must not set the flag again.
    EXPECT_FALSE(model().loadingComplete());
}

TEST_F(Session, LogoutCancelsAPendingSubscriberFetch)
{
    holdAccessToken();
    FakeReply late = FakeReply::ok(userRecord("u1", 2));
    late.delayMs = 50;
    loaders->answer(u"/users/u1"_s, late);
    model().getUser();
    // Makes sure the fetch is really out, otherwise the logout would have nothing to cancel.
    ASSERT_TRUE(model().loadingUser());

    model().logoutUser();
    EXPECT_FALSE(model().loadingUser());
    // Three times the reply's delay of 50 ms, so an answer that was not cancelled would have
    // arrived by now.
    QTest::qWait(150);
    EXPECT_FALSE(storage().user());
    EXPECT_FALSE(model().user());
    EXPECT_FALSE(steps.contains(u"userModelChange"_s));
    EXPECT_FALSE(appStore().contains(AuthenticationModel::APPLICATION_USER));

    // The session still works for the next sign-in.
    holdAccessToken();
    // The logout dropped the token, so it was put back before this second fetch.
    loaders->answer(u"/users/u1"_s, FakeReply::ok(userRecord("u1", 0)));
    model().getUser();
    EXPECT_TRUE(waitForStep(u"loadingComplete"_s));
}


// A keyring that refuses the secret, or none at all: the session says once in the run that the
// sign-in is not remembered, and why; a keyring that keeps it says nothing.
TEST_F(Session, ASecretNotKeptIsToldOnceARun)
{
    using Result = SecretStore::Result;
    const struct
    {
        Result result;
        QString why; // empty: no notice
    } cases[] = {
        {Result::Failed, u"the desktop's keyring did not take it (its password prompt may have been cancelled)"_s},
        {Result::Unavailable, u"no keyring answered on this desktop"_s},
        {Result::Stored, QString()},
    };
    // Declared outside the loop because its address also identifies the listener on the bus; each
    // row sets it back to 0.
    int told = 0;
    // An ASSERT inside the lambda leaves only the lambda, so the case goes on after a failed
    // sign-in and later checks may fail as a consequence.
    const auto signIn = [&] {
        // The second sign-in of a row must not find the steps of the first.
        steps.clear();
        loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer()));
        loaders->answer(u"/oauth/access_token"_s, FakeReply::ok(accessAnswer()));
        loaders->answer(u"/users/u1"_s, FakeReply::ok(userRecord("u1", 0)));
        model().startLoadingProcess();
        ASSERT_TRUE(waitForStep(u"needsLogin"_s));
        model().getAccessToken();
        ASSERT_TRUE(waitForStep(u"loadingComplete"_s));
        settle();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.result));
        // The keyring is swapped before the restart and the listener is added after it, ahead of
        // the first sign-in, so that no notice of this row is missed.
        secrets = std::make_shared<AnsweringSecretStore>(c.result);
        restart();
        told = 0;
        bus.addEventListener(SystemErrorEvent::SECRET_STORE_ERROR, &told, [&told](const Event &) { ++told; });

        signIn();
        // Taking the notice also removes it, which is why the result is kept for the checks below.
        const std::optional<ServiceFault> notice = model().takeStoreNotice();
        if (c.why.isEmpty()) {
            EXPECT_EQ(told, 0);
            EXPECT_FALSE(notice);
        } else {
            EXPECT_EQ(told, 1);
            ASSERT_TRUE(notice);
            EXPECT_EQ(notice->faultDetail(), u"The sign-in will not be remembered after this run: "_s + c.why
                                                     + u". The next start asks you to sign in again."_s);
            EXPECT_FALSE(model().takeStoreNotice()) << "taken once";

            // A second sign-in in the same run is not told again.
            model().logoutUser();
            signIn();
            EXPECT_EQ(told, 1);
            EXPECT_FALSE(model().takeStoreNotice());
        }
        // Otherwise the listener could outlive its row and count the next row's notices a second
        // time.
        bus.removeAllEventListeners(&told);
    }
}

} // namespace
