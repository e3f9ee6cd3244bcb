#include "support/SignedInStandIn.h"
#include "support/Wait.h"

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/KeychainSecretStore.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/params/ParamsBase.h"
#include "webapis/services/ServiceBase.h"
#include "webapis/services/ServiceStorage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
        // The type given here decides the event that the tests wait for: probe arrives as
        // probeResult.
        auto params = determineParams(std::make_shared<ParamsBase>(), u"probe"_s);
        // The loading step runs whether or not there is a token; the request itself is made only
        // once checkForAccessToken() agrees.
        ServiceBase::handleServiceLoading(NETFLIX_BASE_URL() + u"oauth/clock/time"_s, params);
        if (checkForAccessToken())
            createLoader(NETFLIX_BASE_URL() + u"oauth/clock/time"_s, params);
    }

protected:
    void formatAndDispatch(const Answer &answer) override
    {
        // The base class sees the answer first. The result is then sent without reading the
        // content, since the tests need to know just that an answer came.
        ServiceBase::formatAndDispatch(answer);
        dispatchResult(u"ok"_s, type(), answer);
    }
};

class SignInFlow : public SignedInStandIn
{
protected:
    // A real keychain under a service name of this suite's own. The restart test relies on the
    // secret being kept apart from the storage file.
    std::shared_ptr<SecretStore> createSecretStore() const override
    {
        return std::make_shared<KeychainSecretStore>(u"vandry-signin-test"_s);
    }

    QJsonArray logOf(const QString &path) const
    {
        // The entries stay in the order of the log, so outcomes() on the result gives the history
        // of one address, for example a rejection followed by a success.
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
        // A log without API entries passes as well, so the tests also make sure that the calls in
        // question were logged.
        for (const QJsonValue &entry : log) {
            if (entry[u"path"_s].toString().startsWith(u"/api/"_s) && entry[u"signature"_s].toString() != u"verified")
                return false;
        }
        return true;
    }
};

TEST_F(SignInFlow, SignsInAndStaysSignedInAfterARestart)
{
    ASSERT_TRUE(signIn());
    ServiceStorage &storage = ServiceStorage::getInstance();
    EXPECT_TRUE(storage.accessTokenExists());
    const QString secret = storage.accessToken()->secret();
    ASSERT_FALSE(secret.isEmpty());
    // The key is kept once the keychain has kept its secret.
    ASSERT_TRUE(QTest::qWaitFor(
            [] { return ServiceStorage::getInstance().lso().value(ServiceStorage::ACCESS_TOKEN_KEY).isValid(); }, 30000));

    {
        // The store's file and its write-ahead log.
        const QString path = KeyValueStore(ServiceStorage::STORE_NAME, dir.path()).filePath();
        // Both files are read as raw bytes, because a value written a moment ago may still be in
        // the write-ahead log and not yet in the main file. A file that cannot be opened adds
        // nothing.
        QByteArray onDisk;
        for (const QString &part : QStringList{path, path + u"-wal"_s}) {
            QFile file(part);
            if (file.open(QIODevice::ReadOnly))
                onDisk += file.readAll();
        }
        // Finding the key shows that the right bytes were searched; without that, the missing
        // secret on the next line would mean little.
        EXPECT_TRUE(onDisk.contains(storage.accessToken()->key().toUtf8()));
        EXPECT_FALSE(onDisk.contains(secret.toUtf8()));
    }
    const QString userId = storage.userId();

    // Stands for the restart. The instance is fetched again afterwards, and the earlier reference
    // is not used past this point.
    openStorage();
    ServiceStorage &restarted = ServiceStorage::getInstance();
    EXPECT_TRUE(restarted.accessTokenExists());
    EXPECT_EQ(restarted.userId(), userId);

    SignedProbe probe;
    probe.setConsumerKey(consumerKey(), consumerSecret());
    probe.call();
    std::unique_ptr<Event> kept;
    EXPECT_TRUE(waitFor<NetflixResultEvent>(probe, u"probeResult"_s, kept));
    const QJsonArray log = standIn->requestLog();
    EXPECT_TRUE(allVerified(log)) << QJsonDocument(log).toJson().constData();
    const QJsonArray clock = logOf(kClockPath);
    // The single clock request is the probe's own: with a correct clock the sign-in has no need to
    // ask for the time.
    ASSERT_EQ(clock.size(), 1);
    EXPECT_EQ(clock[0][u"params"_s][u"oauth_token"_s].toString(), u"(redacted)"_s); // signed with the token
}

TEST_F(SignInFlow, AWrongClockIsMeasuredOnceAndCorrectsEveryLaterRequest)
{
    for (const bool as401 : {false, true}) {
        ASSERT_TRUE(standIn->reset());
        ASSERT_TRUE(standIn->setClockSkew(900));
        ASSERT_TRUE(standIn->setTimestampInvalidAs401(as401));
        // NaN stands for an offset not yet measured. If the first round's offset were kept, the
        // second round would sign with the right time at once and not meet the rejection.
        ServiceStorage::getInstance().setTimeOffset(std::numeric_limits<double>::quiet_NaN());

        ASSERT_TRUE(signIn()) << as401;
        // The first request is rejected, the clock is asked once, and the repeated request
        // succeeds. The access token request then carries the corrected time and passes at the
        // first attempt.
        EXPECT_EQ(outcomes(logOf(kRequestTokenPath)), (QStringList{u"timestamp-invalid"_s, u"ok"_s})) << as401;
        EXPECT_EQ(outcomes(logOf(kClockPath)), QStringList{u"ok"_s});
        EXPECT_EQ(outcomes(logOf(kAccessTokenPath)), QStringList{u"ok"_s});
        const double offset = ServiceStorage::getInstance().timeOffset();
        // The skew is set in seconds and the offset is kept in milliseconds: 900 * 1000 = 900000.
        // Five seconds either way allow for the time the requests take.
        EXPECT_NEAR(offset, 900000, 5000);

        SignedProbe probe;
        probe.call();
        std::unique_ptr<Event> kept;
        EXPECT_TRUE(waitFor<NetflixResultEvent>(probe, u"probeResult"_s, kept));
        // The first entry is the measurement during the sign-in, the second is the probe, which
        // calls the same address.
        EXPECT_EQ(outcomes(logOf(kClockPath)), (QStringList{u"ok"_s, u"ok"_s}));
        EXPECT_EQ(ServiceStorage::getInstance().timeOffset(), offset); // the probe did not measure again
    }
}

TEST_F(SignInFlow, ABurstOfSignedCallsRepeatsNoNonce)
{
    ASSERT_TRUE(signIn());
    // The probes have to live until their calls are answered. Held by pointer, they stay in place
    // while the vector grows.
    std::vector<std::unique_ptr<SignedProbe>> probes;
    for (int i = 0; i < 12; ++i) {
        probes.push_back(std::make_unique<SignedProbe>());
        probes.back()->call();
    }
    // The loop above sends its calls without waiting for answers, so many of them can carry the
    // same timestamp and have to differ in their nonce.
    ASSERT_TRUE(QTest::qWaitFor([this] { return logOf(kClockPath).size() >= 12; }, WaitMs));
    const QJsonArray clock = logOf(kClockPath);
    // The whole log is searched, so a nonce shared between the sign-in and a probe would be found
    // too.
    EXPECT_FALSE(outcomes(standIn->requestLog()).contains(u"repeated-nonce"_s));
    EXPECT_TRUE(allVerified(clock));
}

} // namespace
