/*
 * Drives both halves of the sign-in, getting a request token and exchanging it for an access
 * token, against a fake network. A case queues answers by path, calls a service, waits for events
 * in the shared log and then inspects the requests sent and the values stored. Both services work
 * on the one installed store, so a consumer key or token set through one place serves the other.
 * Installing a new store drops the consumer key, which must then be set again before the next
 * call.
 */
#include "ServiceFixture.h"

#include "webapis/events/AccessTokenResultEvent.h"
#include "webapis/events/AuthenticationResultEvent.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/oauth/URLEncoding.h"
#include "webapis/services/AccessTokenService.h"
#include "webapis/services/AuthenticationService.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// Its colon and slashes must come out percent-encoded in the authorization address, which makes
// missing encoding visible.
const QString kCallback = u"http://maker.test/vandry/loginComplete.html"_s;

// Values are fully decoded, so cases compare plain text. If a name occurs twice, the later value
// replaces the earlier one.
QVariantMap queryOf(const Loader::Request &request)
{
    QVariantMap values;
    for (const auto &[name, value] : QUrlQuery(request.url).queryItems(QUrl::FullyDecoded))
        values.insert(name, value);
    return values;
}

// The login address is encoded as a whole, so that its own question mark and equals sign stay
// inside one field. The secret ends in a bare equals sign and the application name is already
// encoded, to show what parsing leaves alone.
QByteArray tokenAnswer(const QString &login = u"https://www.test/web/oauth/login?oauth_token=rt1"_s)
{
    return "oauth_token=rt1&oauth_token_secret=c2VjcmV0=&application_name=Vandry%20App&login_url="
        + URLEncoding::encode(login).toLatin1();
}

class SignIn : public ServiceFixture
{
protected:
    void SetUp() override
    {
        // The base set-up must run first, because the consumer key goes into the store it
        // installs.
        ServiceFixture::SetUp();
        auth.setConsumerKey(ConsumerKey, ConsumerSecret);
        // Results and faults of both services land in one log, so its length counts every outcome
        // a case can have.
        log.listen(auth, AuthenticationResultEvent::RESULT);
        log.listen(auth, NetflixFaultEvent::FAULT);
        log.listen(access, AccessTokenResultEvent::RESULT);
        log.listen(access, NetflixFaultEvent::FAULT);
    }
    // Null when the newest event is not a fault or the log is empty.
    const NetflixFaultEvent *fault() const { return log.last<NetflixFaultEvent>(); }
    // Returns as soon as n events are there. Cases that must rule out a surplus event call settle
    // afterwards and check the exact count.
    bool waitForEvents(size_t n) { return waitFor([&] { return log.events.size() >= n; }); }
    int clockRequests() const { return int(loaders->requestsTo(u"/oauth/clock/time"_s).size()); }
    static QByteArray serverTime(qint64 seconds)
    {
        return "<server_time>" + QByteArray::number(seconds) + "</server_time>";
    }

    AuthenticationService auth;
    AccessTokenService access;
    EventLog log;
};

TEST_F(SignIn, RequestTokenGivesTheLoginPage)
{
    loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer()));
    auth.requestToken(kCallback);
    ASSERT_TRUE(waitForEvents(1));
    const auto *result = log.last<AuthenticationResultEvent>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->token(), u"rt1"_s);
    // The name stays encoded as received, while the login address below is decoded.
    EXPECT_EQ(result->applicationName(), u"Vandry%20App"_s);
    EXPECT_EQ(result->loginURL(), u"https://www.test/web/oauth/login?oauth_token=rt1"_s);
    // The login address already has a query, so the further parameters are joined with an
    // ampersand. The encoded application name is taken over without being encoded a second time.
    EXPECT_EQ(result->authorizationURL(),
              u"https://www.test/web/oauth/login?oauth_token=rt1&application_name=Vandry%20App&oauth_consumer_key="_s
                  + ConsumerKey + u"&oauth_callback=http%3A%2F%2Fmaker.test%2Fvandry%2FloginComplete.html"_s);
    EXPECT_FALSE(result->accessTokenExists());
    EXPECT_EQ(auth.getAuthorizationURL(), result->authorizationURL());
    // A service that made no request gives the same address, so it comes from shared state and not
    // from the object that asked.
    AuthenticationService another;
    EXPECT_EQ(another.getAuthorizationURL(), result->authorizationURL());
    // Values stay as received: a secret ending in "=" survives.
    EXPECT_EQ(storage().oauthTokenSecret(), u"c2VjcmV0="_s);
    EXPECT_FALSE(auth.lastResult().toMap().contains(u"tokenSecret"_s));

    const Loader::Request sent = loaders->requests().first();
    const QVariantMap query = queryOf(sent);
    // No token exists yet at this step, so none is sent, and the version is left out too. The
    // access token request does carry both.
    EXPECT_FALSE(query.contains(u"oauth_token"_s));
    EXPECT_FALSE(query.contains(u"oauth_version"_s));
    EXPECT_EQ(query.value(u"oauth_consumer_key"_s), ConsumerKey);
    EXPECT_EQ(sent.url.toString(QUrl::RemoveQuery), RestBase + u"oauth/request_token"_s);

    // Without a callback address, no oauth_callback.
    log.events.clear();
    loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer()));
    auth.requestToken();
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_FALSE(log.last<AuthenticationResultEvent>()->authorizationURL().contains(u"oauth_callback"_s));
}

TEST_F(SignIn, AnIncompleteRequestTokenAnswerIsAFault)
{
    // In turn these lack the token, the secret and the login address, then give an empty token, an
    // empty body and a page that is no answer at all.
    const QByteArray answers[] = {
        "oauth_token_secret=s1&login_url=https%3A%2F%2Fwww.test%2Fweb%2Flogin%3Fx%3D1",
        "oauth_token=rt&login_url=https%3A%2F%2Fwww.test%2Fweb%2Flogin%3Fx%3D1",
        "oauth_token=rt&oauth_token_secret=s1",
        "oauth_token=&oauth_token_secret=s1&login_url=https%3A%2F%2Fwww.test%2Fweb%2Flogin%3Fx%3D1",
        "",
        "<html>maintenance</html>",
    };
    for (const QByteArray &answer : answers) {
        log.events.clear();
        loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(answer));
        auth.requestToken(kCallback);
        ASSERT_TRUE(waitForEvents(1)) << answer.constData();
        ASSERT_TRUE(fault()) << answer.constData();
        EXPECT_EQ(fault()->fault().faultString(), u"Token Request Error"_s);
        // A partly usable answer must leave nothing behind: neither its token nor an address to
        // open.
        EXPECT_TRUE(storage().oauthToken().isEmpty());
        EXPECT_TRUE(auth.getAuthorizationURL().isEmpty());
    }
}

TEST_F(SignIn, TheLoginPageMustBeTheServicesOwn)
{
    const struct
    {
        QString webSite, login;
        bool accepted;
    } cases[] = {
        {WebSite, u"https://www.test/web/oauth/login?oauth_token=rt1"_s, true},
        {WebSite, u"https://www.test:8443/login?oauth_token=rt1"_s, true},
        {WebSite, u"http://www.test/web/oauth/login?oauth_token=rt1"_s, false},
        {WebSite, u"https://phish.test/web/oauth/login?oauth_token=rt1"_s, false},
        {WebSite, u"https://www.test.phish.test/login?oauth_token=rt1"_s, false},
        {WebSite, u"javascript:alert(1)//?a=b"_s, false},
        {u"http://127.0.0.1:8765/web"_s, u"http://127.0.0.1:8765/web/oauth/login?oauth_token=rt1"_s, true},
        {u"http://127.0.0.1:8765/web"_s, u"http://127.0.0.2:8765/web/oauth/login?oauth_token=rt1"_s, false},
    };
    for (const auto &c : cases) {
        installEnvironment({{Configuration::WebSiteBase, c.webSite}});
        // The new environment came with a new store, and without a consumer key the request would
        // end in an OAuth fault before it is sent.
        auth.setConsumerKey(ConsumerKey, ConsumerSecret);
        log.events.clear();
        loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer(c.login)));
        auth.requestToken(kCallback);
        ASSERT_TRUE(waitForEvents(1)) << c.login.toStdString();
        // The cast gives null for a fault, so one comparison covers both accepted and refused
        // rows.
        EXPECT_EQ(log.last<AuthenticationResultEvent>() != nullptr, c.accepted) << c.login.toStdString();
    }
}

TEST_F(SignIn, NoConsumerNoRequest)
{
    // Replaces the store that received the consumer key in SetUp, since that key is not restored.
    ServiceStorage::install(nullptr);
    reopenStorage();
    auth.requestToken(kCallback);
    access.getAccessToken();
    // Checked without waiting: a failed check reports its fault before the call returns.
    ASSERT_EQ(log.events.size(), 2u);
    for (const auto &event : log.events) {
        const auto *f = dynamic_cast<const NetflixFaultEvent *>(event.get());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->fault().faultString(), u"OAuth Error"_s);
        EXPECT_TRUE(f->fault().faultDetail().startsWith(u"Missing Authentication Token"_s));
    }
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST_F(SignIn, ClockRoadsOfTheRequestToken)
{
    // The server runs 900 seconds ahead: 1700000000000 ms / 1000 + 900 = 1700000900, the timestamp
    // the second request must carry.
    const qint64 serverSeconds = clock.now / 1000 + 900;
    struct Case
    {
        const char *what;
        FakeReply first;
    };
    // Two different signs of a wrong clock, a status and a body text under a successful status,
    // must lead to the same measurement and retry.
    const Case cases[] = {
        {"401", FakeReply::httpError(401)},
        {"Timestamp Is Invalid", FakeReply::ok("Timestamp Is Invalid")},
    };
    for (const Case &c : cases) {
        // Discards the offset measured in the previous round, so that the second round does not
        // start with 900 seconds already applied.
        storage().setTimeOffset(std::numeric_limits<double>::quiet_NaN());
        // Forgets earlier requests, because the counts below are per round.
        loaders->clear();
        log.events.clear();
        loaders->answer(u"/oauth/request_token"_s, c.first);
        loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok(serverTime(serverSeconds)));
        // Answers for one path are used in the order queued: the first request meets the
        // complaint, the repeated one gets the token.
        loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer()));
        auth.requestToken(kCallback);
        ASSERT_TRUE(waitForEvents(1)) << c.what;
        // A surplus event from the first, failed attempt would arrive during this pause.
        settle();
        ASSERT_EQ(log.events.size(), 1u) << c.what;
        EXPECT_TRUE(log.last<AuthenticationResultEvent>()) << c.what;
        EXPECT_EQ(clockRequests(), 1);
        const auto sent = loaders->requestsTo(u"/oauth/request_token"_s);
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(queryOf(sent[1]).value(u"oauth_timestamp"_s), QString::number(serverSeconds));
        // The callback address was passed only once, so the repeated request must have kept it.
        EXPECT_TRUE(log.last<AuthenticationResultEvent>()->authorizationURL().contains(u"oauth_callback"_s));
    }
}

TEST_F(SignIn, TheClockRetryOfTheSignInIsLimitedAndEndsOnFailure)
{
    // A second "Timestamp Is Invalid" ends the call.
    loaders->answer(u"/oauth/request_token"_s, FakeReply::ok("Timestamp Is Invalid"));
    // The measurement itself succeeds here, so it is the second complaint alone that ends the
    // call.
    loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok(serverTime(clock.now / 1000)));
    loaders->answer(u"/oauth/request_token"_s, FakeReply::ok("Timestamp Is Invalid"));
    auth.requestToken(kCallback);
    ASSERT_TRUE(waitForEvents(1));
    settle();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(fault()->fault().faultString(), u"Server Time Error"_s);
    EXPECT_EQ(clockRequests(), 1);

    // A failed measurement ends the wait with its fault, and nothing is sent again.
    loaders->clear();
    log.events.clear();
    loaders->answer(u"/oauth/access_token"_s, FakeReply::ok("Timestamp Is Invalid"));
    // No second answer for the access token is queued, as a failed measurement must not lead to
    // another request.
    loaders->answer(u"/oauth/clock/time"_s, FakeReply::noConnection());
    // The exchange needs a request token and its secret, otherwise it would stop before reaching
    // the network.
    storage().setOauthToken(u"rt1"_s);
    storage().setOauthTokenSecret(u"request-secret"_s);
    access.setConsumerKey(ConsumerKey, ConsumerSecret);
    access.getAccessToken();
    ASSERT_TRUE(waitForEvents(1));
    settle();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(fault()->fault().faultString(), u"Server Time Error"_s);
    EXPECT_EQ(loaders->requestsTo(u"/oauth/access_token"_s).size(), 1);

    // An I/O error of the call itself.
    log.events.clear();
    loaders->answer(u"/oauth/request_token"_s, FakeReply::httpError(500, u"Internal Server Error"_s));
    auth.requestToken(kCallback);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(fault()->fault().faultCode(), u"ioError"_s);
    EXPECT_EQ(fault()->fault().faultString(), u"Token Request Error"_s);
    // The detail repeats the reason given with the reply, while the message carries a separate
    // text.
    EXPECT_EQ(fault()->fault().faultDetail(), u"Internal Server Error"_s);
    EXPECT_EQ(fault()->fault().faultMessage(), u"Internal error"_s);
    EXPECT_EQ(fault()->fault().httpStatus(), 500);
}

// Starts each case as if a request token had just been granted, so the exchange can be called
// directly. The consumer key set through the other service is found in the shared store.
class AccessToken : public SignIn
{
protected:
    void SetUp() override
    {
        SignIn::SetUp();
        storage().setOauthToken(u"rt1"_s);
        storage().setOauthTokenSecret(u"request-secret"_s);
    }
};

TEST_F(AccessToken, PersistsTheTokenAndTheSubscriberId)
{
    storage().setAutoSaveAuthorization(true);
    // The secret ends in an equals sign, so a field must be split at its first one only.
    loaders->answer(u"/oauth/access_token"_s, FakeReply::ok("oauth_token=ak1&oauth_token_secret=access-secret=&user_id=u77"));
    access.getAccessToken();
    ASSERT_TRUE(waitForEvents(1));
    const auto *result = log.last<AccessTokenResultEvent>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->accessTokenKey(), u"ak1"_s);
    EXPECT_EQ(result->userId(), u"u77"_s);
    EXPECT_EQ(storage().accessToken()->secret(), u"access-secret="_s);
    EXPECT_TRUE(storage().accessTokenExists());

    const QVariantMap query = queryOf(loaders->requests().first());
    // The exchange is sent with the request token, not with the access token it asks for.
    EXPECT_EQ(query.value(u"oauth_token"_s), u"rt1"_s);
    EXPECT_EQ(query.value(u"oauth_version"_s), u"1.0"_s);

    // The token key is written after the secret store has answered, so the restart must not come
    // earlier.
    settle();
    EXPECT_EQ(storeOnDisk()->value(ServiceStorage::USER_ID_KEY), QVariant(u"u77"_s));
    ServiceStorage &restarted = reopenStorage();
    EXPECT_TRUE(restarted.accessTokenExists());
    EXPECT_EQ(restarted.accessToken()->secret(), u"access-secret="_s);

    // A later request token reports that an access token is held.
    auth.setConsumerKey(ConsumerKey, ConsumerSecret);
    log.events.clear();
    loaders->answer(u"/oauth/request_token"_s, FakeReply::ok(tokenAnswer()));
    auth.requestToken(kCallback);
    ASSERT_TRUE(waitForEvents(1));
    ASSERT_TRUE(log.last<AuthenticationResultEvent>());
    EXPECT_TRUE(log.last<AuthenticationResultEvent>()->accessTokenExists());
}

TEST_F(AccessToken, AnswersThatLackAPartGiveNoneOfIt)
{
    storage().setAutoSaveAuthorization(true);
    // Token and subscriber id are judged separately. In the second row the empty secret voids the
    // token, yet u77 is still reported. The rows share one store, so that row also shows the token
    // kept by the first one being taken away.
    const struct
    {
        QByteArray answer;
        bool token;
        bool userId;
    } cases[] = {
        {"oauth_token=ak1&oauth_token_secret=as1", true, false},
        {"oauth_token=ak1&oauth_token_secret=&user_id=u77", false, true},
        {"oauth_token_secret=as1&user_id=u77", false, true},
        {"user_id=", false, false},
    };
    for (const auto &c : cases) {
        log.events.clear();
        loaders->answer(u"/oauth/access_token"_s, FakeReply::ok(c.answer));
        access.getAccessToken();
        ASSERT_TRUE(waitForEvents(1)) << c.answer.constData();
        // An incomplete answer is still a result event with empty parts, unlike in the request
        // token step, where it is a fault.
        const auto *result = log.last<AccessTokenResultEvent>();
        ASSERT_TRUE(result) << c.answer.constData();
        EXPECT_EQ(result->accessTokenKey().has_value(), c.token) << c.answer.constData();
        EXPECT_EQ(result->userId().has_value(), c.userId) << c.answer.constData();
        // The store reports a token only together with a subscriber id, so the first row gives
        // false although its key and secret arrived.
        EXPECT_EQ(storage().accessTokenExists(), c.token && c.userId);
        EXPECT_EQ(storeOnDisk()->value(ServiceStorage::USER_ID_KEY).isValid(), c.userId) << c.answer.constData();
        // The key follows once the secret store kept the secret.
        EXPECT_TRUE(waitFor([&] { return storeOnDisk()->value(ServiceStorage::ACCESS_TOKEN_KEY).isValid() == c.token; }))
                << c.answer.constData();
    }
}

TEST_F(AccessToken, WithoutRequestTokenNothingIsSent)
{
    // The token itself stays set, which shows that a missing secret alone is enough to stop the
    // call.
    storage().setOauthTokenSecret(QString());
    access.getAccessToken();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(fault()->fault().faultString(), u"OAuth Error"_s);
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST_F(AccessToken, A401RetriesOnceThenFails)
{
    loaders->answer(u"/oauth/access_token"_s, FakeReply::httpError(401, u"Unauthorized"_s));
    // A clock answer that cannot be read does not end the call, whereas a failed connection does.
    // The request is sent once more, and its second 401 becomes the fault.
    loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok("<server_time>nope</server_time>"));
    loaders->answer(u"/oauth/access_token"_s, FakeReply::httpError(401, u"Unauthorized"_s));
    access.getAccessToken();
    ASSERT_TRUE(waitForEvents(1));
    settle();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(fault()->fault().faultString(), u"Access Token Error"_s);
    EXPECT_EQ(fault()->fault().faultDetail(), u"Unauthorized"_s);
    EXPECT_EQ(fault()->fault().faultMessage(), u"API Fault, Invalid Signature."_s);
    // Two attempts and one measurement: the repeated 401 must not start another round.
    EXPECT_EQ(loaders->requestsTo(u"/oauth/access_token"_s).size(), 2);
    EXPECT_EQ(clockRequests(), 1);
}

} // namespace
