#include "support/StandIn.h"

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/KeychainSecretStore.h"
#include "platform/NetworkLoaderFactory.h"
#include "webapis/events/AccessTokenResultEvent.h"
#include "webapis/events/AuthenticationResultEvent.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/params/ParamsBase.h"
#include "webapis/services/AccessTokenService.h"
#include "webapis/services/AuthenticationService.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kClockPath = u"/api/oauth/clock/time"_s;
const QString kRequestTokenPath = u"/api/oauth/request_token"_s;
const QString kAccessTokenPath = u"/api/oauth/access_token"_s;

// A signed call of the kind every later service makes: through the pipeline, with the access
// token. The clock address is the one signed call the stand-in answers for any subscriber.
class SignedProbe : public ServiceBase
{
public:
    void call()
    {
        auto params = determineParams(std::make_shared<ParamsBase>(), u"probe"_s);
        ServiceBase::handleServiceLoading(NETFLIX_BASE_URL() + u"oauth/clock/time"_s, params);
        if (checkForAccessToken())
            createLoader(NETFLIX_BASE_URL() + u"oauth/clock/time"_s, params);
    }

protected:
    void formatAndDispatch(const Answer &answer) override
    {
        ServiceBase::formatAndDispatch(answer);
        dispatchResult(u"ok"_s, type(), answer);
    }
};

class SignInFlow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        standIn = new StandIn;
        ASSERT_TRUE(standIn->start());
    }
    static void TearDownTestSuite()
    {
        delete standIn;
        standIn = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(standIn->reset());
        configuration = Configuration::load(standIn->configPath());
        ServiceEnvironment environment;
        environment.configuration = configuration;
        environment.loaderFactory = std::make_shared<NetworkLoaderFactory>(10000);
        environment.secretStore = std::make_shared<KeychainSecretStore>(u"vandry-signin-test"_s);
        ServiceEnvironment::install(environment);
        openStorage();
    }

    void TearDown() override { ServiceStorage::install(nullptr); }

    // A new credential store over the same files and a new keychain client, as after a restart.
    void openStorage()
    {
        ServiceStorage::install(nullptr);
        ServiceStorage::install(std::make_unique<ServiceStorage>(
            std::make_unique<KeyValueStore>(ServiceStorage::STORE_NAME, dir.path()),
            std::make_shared<KeychainSecretStore>(u"vandry-signin-test"_s)));
        ASSERT_TRUE(QTest::qWaitFor([] { return ServiceStorage::getInstance().isReady(); }, 10000));
    }

    QString callback() const { return configuration.value(Configuration::MakerBase) + u"/vandry/loginComplete.html"_s; }
    QString consumerKey() const { return configuration.value(Configuration::ConsumerKey); }
    QString consumerSecret() const { return configuration.value(Configuration::ConsumerSecret); }

    template<class E>
    static const E *waitForEvent(EventDispatcher &source, const QString &type, std::unique_ptr<Event> &kept)
    {
        kept.reset();
        const char owner = 0;
        source.addEventListener(type, &owner, [&kept](const Event &event) { kept = event.clone(); });
        source.addEventListener(NetflixFaultEvent::FAULT, &owner, [&kept](const Event &event) { kept = event.clone(); });
        (void)QTest::qWaitFor([&kept] { return kept != nullptr; }, 20000);
        source.removeAllEventListeners(&owner);
        return dynamic_cast<const E *>(kept.get());
    }

    // Request token, login form, access token.
    bool signIn(const QString &login = u"avery"_s, const QString &password = u"lantern-41"_s)
    {
        AuthenticationService auth;
        auth.setConsumerKey(consumerKey(), consumerSecret());
        auth.setAutoSaveAuthorization(true);
        auth.requestToken(callback());
        std::unique_ptr<Event> kept;
        const auto *token = waitForEvent<AuthenticationResultEvent>(auth, AuthenticationResultEvent::RESULT, kept);
        if (!token)
            return false;
        if (!standIn->authorize(QUrl::fromEncoded(token->authorizationURL().toUtf8(), QUrl::StrictMode), login, password))
            return false;
        AccessTokenService access;
        access.getAccessToken();
        const auto *result = waitForEvent<AccessTokenResultEvent>(access, AccessTokenResultEvent::RESULT, kept);
        return result && result->accessTokenKey() && result->userId();
    }

    QJsonArray logOf(const QString &path) const
    {
        QJsonArray matching;
        for (const QJsonValue &entry : standIn->requestLog()) {
            if (entry[u"path"_s].toString() == path)
                matching.append(entry);
        }
        return matching;
    }
    static QStringList outcomes(const QJsonArray &entries)
    {
        QStringList list;
        for (const QJsonValue &entry : entries)
            list.append(entry[u"outcome"_s].toString());
        return list;
    }
    // Every call of the API; the login form is the browser's, unsigned.
    static bool allVerified(const QJsonArray &log)
    {
        for (const QJsonValue &entry : log) {
            if (entry[u"path"_s].toString().startsWith(u"/api/"_s) && entry[u"signature"_s].toString() != u"verified")
                return false;
        }
        return true;
    }

    static inline StandIn *standIn = nullptr;
    QTemporaryDir dir;
    Configuration configuration;
};

TEST_F(SignInFlow, SignsInAndStaysSignedInAfterARestart)
{
    ASSERT_TRUE(signIn());
    ServiceStorage &storage = ServiceStorage::getInstance();
    EXPECT_TRUE(storage.accessTokenExists());
    const QString secret = storage.accessToken()->secret();
    ASSERT_FALSE(secret.isEmpty());
    QTest::qWait(200); // the keychain write finishes

    {
        QFile file(KeyValueStore(ServiceStorage::STORE_NAME, dir.path()).filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        EXPECT_TRUE(onDisk.contains(storage.accessToken()->key().toUtf8()));
        EXPECT_FALSE(onDisk.contains(secret.toUtf8()));
    }
    const QString userId = storage.userId();

    openStorage();
    ServiceStorage &restarted = ServiceStorage::getInstance();
    EXPECT_TRUE(restarted.accessTokenExists());
    EXPECT_EQ(restarted.userId(), userId);

    SignedProbe probe;
    probe.setConsumerKey(consumerKey(), consumerSecret());
    probe.call();
    std::unique_ptr<Event> kept;
    EXPECT_TRUE(waitForEvent<NetflixResultEvent>(probe, u"probeResult"_s, kept));
    const QJsonArray log = standIn->requestLog();
    EXPECT_TRUE(allVerified(log)) << QJsonDocument(log).toJson().constData();
    const QJsonArray clock = logOf(kClockPath);
    ASSERT_EQ(clock.size(), 1);
    EXPECT_EQ(clock[0][u"params"_s][u"oauth_token"_s].toString(), u"(redacted)"_s); // signed with the token
}

TEST_F(SignInFlow, AWrongClockIsMeasuredOnceAndCorrectsEveryLaterRequest)
{
    for (const bool as401 : {false, true}) {
        ASSERT_TRUE(standIn->reset());
        ASSERT_TRUE(standIn->setClockSkew(900));
        ASSERT_TRUE(standIn->setTimestampInvalidAs401(as401));
        ServiceStorage::getInstance().setTimeOffset(std::numeric_limits<double>::quiet_NaN());

        ASSERT_TRUE(signIn()) << as401;
        EXPECT_EQ(outcomes(logOf(kRequestTokenPath)), (QStringList{u"timestamp-invalid"_s, u"ok"_s})) << as401;
        EXPECT_EQ(outcomes(logOf(kClockPath)), QStringList{u"ok"_s});
        EXPECT_EQ(outcomes(logOf(kAccessTokenPath)), QStringList{u"ok"_s});
        const double offset = ServiceStorage::getInstance().timeOffset();
        EXPECT_NEAR(offset, 900000, 5000);

        SignedProbe probe;
        probe.call();
        std::unique_ptr<Event> kept;
        EXPECT_TRUE(waitForEvent<NetflixResultEvent>(probe, u"probeResult"_s, kept));
        EXPECT_EQ(outcomes(logOf(kClockPath)), (QStringList{u"ok"_s, u"ok"_s}));
        EXPECT_EQ(ServiceStorage::getInstance().timeOffset(), offset); // the probe did not measure again
    }
}

TEST_F(SignInFlow, ABurstOfSignedCallsRepeatsNoNonce)
{
    ASSERT_TRUE(signIn());
    std::vector<std::unique_ptr<SignedProbe>> probes;
    for (int i = 0; i < 12; ++i) {
        probes.push_back(std::make_unique<SignedProbe>());
        probes.back()->call();
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return logOf(kClockPath).size() >= 12; }, 20000));
    const QJsonArray clock = logOf(kClockPath);
    EXPECT_FALSE(outcomes(standIn->requestLog()).contains(u"repeated-nonce"_s));
    EXPECT_TRUE(allVerified(clock));
}

} // namespace
