/*
 * Exercises the credential store across sign-in, restart, logout and a keychain that fails. The
 * cases write through the store, then look at three places: the store in memory, its file opened
 * by a second reader, and the secret store. A restart is played by installing a new store over the
 * same file and secrets. Secret writes finish through the event loop and the token key follows
 * them, so the cases wait before they read the disk or reopen.
 */
#include "ServiceFixture.h"

#include "support/ListenerGuard.h"

#include "webapis/events/PropertyChangeEvent.h"
#include "webapis/services/ServiceBase.h"

#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A keychain that refuses, while refuse is on, to write or remove, and changes nothing then.
class RefusingSecretStore : public MemorySecretStore
{
public:
    // Can be switched within a case, so that the same keychain first takes a secret and later
    // refuses to replace or remove it.
    bool refuse = false;

    void write(const QString &key, const QByteArray &secret, WriteCallback done) override
    {
        if (!refuse)
            return MemorySecretStore::write(key, secret, std::move(done));
        // The failure is reported from the event loop and not from inside the call, so the caller
        // must cope with a late answer. With this as context, the callback is dropped if the
        // keychain is destroyed first.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(Result::Failed); });
    }
    void remove(const QString &key, WriteCallback done) override
    {
        if (!refuse)
            return MemorySecretStore::remove(key, std::move(done));
        QTimer::singleShot(0, this, [done = std::move(done)] { done(Result::Failed); });
    }
};

class ServiceStorageTest : public ServiceFixture
{
protected:
    // The user object is set only after persistAuthorization, and the restart case still expects
    // its nickname back.
    void signIn(ServiceStorage &s)
    {
        s.setToken(u"access-key"_s);
        s.setTokenSecret(u"access-secret"_s);
        s.setUserId(u"u1"_s);
        s.persistAuthorization();
        auto user = std::make_shared<NetflixUser>();
        user->userId = u"u1"_s;
        user->nickName = u"ada"_s;
        s.setUser(user);
    }
    // Signed in and kept, over a keychain that takes the secret while it does not refuse.
    void signInOver(const std::shared_ptr<RefusingSecretStore> &keychain)
    {
        // The keychain must be replaced before the environment is installed, because that step
        // hands the secrets member to both the environment and the new store.
        secrets = keychain;
        installEnvironment({});
        storage().setAutoSaveAuthorization(true);
        signIn(storage());
        // The key reaches the disk only after the keychain took the secret. Waiting for it means
        // the first write is over before a case turns refuse on.
        ASSERT_TRUE(waitFor([&] { return storeOnDisk()->value(ServiceStorage::ACCESS_TOKEN_KEY).isValid(); }));
    }
    // Turns the callback interface into a plain return value. The outer optional tells whether the
    // callback has run, the inner one whether a secret was found. Every result other than Stored,
    // and a timed-out wait, comes back as nullopt.
    std::optional<QByteArray> storedSecret()
    {
        // Shared with the callback, which may answer after a timed-out wait.
        const auto answer = std::make_shared<std::optional<std::optional<QByteArray>>>();
        secrets->read(ServiceStorage::SECRET_KEY, [answer](SecretStore::Result r, const QByteArray &secret) {
            *answer = r == SecretStore::Result::Stored ? std::optional(secret) : std::nullopt;
        });
        EXPECT_TRUE(waitFor([&] { return answer->has_value(); }));
        return answer->value_or(std::nullopt);
    }
};

TEST_F(ServiceStorageTest, FirstStartThenSwitchingAutoSaveOnWritesEmptyEntries)
{
    EXPECT_FALSE(storage().autoSaveAuthorization());
    EXPECT_FALSE(storage().accessTokenExists());
    storage().setAutoSaveAuthorization(true);
    const auto disk = storeOnDisk();
    EXPECT_EQ(disk->value(ServiceStorage::AUTO_SAVE_KEY), QVariant(true));
    // An entry that is present but holds no value differs from a missing one, so both properties
    // are checked.
    for (const QString &key : {ServiceStorage::USER_ID_KEY, ServiceStorage::USER_KEY, ServiceStorage::ACCESS_TOKEN_KEY}) {
        EXPECT_TRUE(disk->contains(key)) << key.toStdString();
        EXPECT_FALSE(disk->value(key).isValid()) << key.toStdString();
    }
}

TEST_F(ServiceStorageTest, RestartRestoresTheSignInAndKeepsTheSecretOffTheDisk)
{
    storage().setAutoSaveAuthorization(true);
    signIn(storage());
    // Gives the secret store time to answer, since the token key is written only after that.
    settle();

    const QVariant tokenRecord = storeOnDisk()->value(ServiceStorage::ACCESS_TOKEN_KEY);
    // The whole map is compared, so a secret left beside the key would fail the case.
    EXPECT_EQ(tokenRecord.toMap(), (QVariantMap{{u"key"_s, u"access-key"_s}}));
    EXPECT_EQ(storedSecret(), QByteArray("access-secret"));
    // The store's file and its write-ahead log.
    QByteArray onDisk;
    for (const QString &path : QStringList{storeOnDisk()->filePath(), storeOnDisk()->filePath() + u"-wal"_s}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            onDisk += file.readAll();
    }
    // Without this, the search for the secret would also succeed if no file had been read.
    ASSERT_FALSE(onDisk.isEmpty());
    EXPECT_FALSE(onDisk.contains("access-secret"));

    ServiceStorage &restarted = reopenStorage();
    EXPECT_TRUE(restarted.accessTokenExists());
    EXPECT_EQ(restarted.accessToken()->secret(), u"access-secret"_s);
    EXPECT_EQ(restarted.userId(), u"u1"_s);
    ASSERT_TRUE(restarted.user());
    EXPECT_EQ(restarted.user()->nickName, u"ada"_s);
    EXPECT_TRUE(restarted.autoSaveAuthorization());
}

// Each half leaves out one part of the pair: first a stored secret beside an empty key, then a key
// whose secret was removed. Neither may count as a token after the restart.
TEST_F(ServiceStorageTest, NoTokenWithoutItsKeyOrItsSecret)
{
    {
        auto disk = storeOnDisk();
        disk->setValue(ServiceStorage::AUTO_SAVE_KEY, true);
        disk->setValue(ServiceStorage::USER_ID_KEY, u"u1"_s);
        disk->setValue(ServiceStorage::ACCESS_TOKEN_KEY, QVariantMap{{u"key"_s, u""_s}});
    }
    secrets->write(ServiceStorage::SECRET_KEY, "stored-secret", [](SecretStore::Result) { });
    EXPECT_FALSE(reopenStorage().accessTokenExists());

    storeOnDisk()->setValue(ServiceStorage::ACCESS_TOKEN_KEY, QVariantMap{{u"key"_s, u"k"_s}});
    secrets->remove(ServiceStorage::SECRET_KEY, [](SecretStore::Result) { });
    EXPECT_FALSE(reopenStorage().accessTokenExists()); // the key alone does not sign
}

// The record starts with key and secret together. Opening the store must restore the pair, hand
// the secret to the secret store and rewrite the record with the key alone.
TEST_F(ServiceStorageTest, ASecretLeftInTheRecordMovesToTheSecretStore)
{
    {
        auto disk = storeOnDisk();
        disk->setValue(ServiceStorage::AUTO_SAVE_KEY, true);
        disk->setValue(ServiceStorage::USER_ID_KEY, u"u1"_s);
        disk->setValue(ServiceStorage::ACCESS_TOKEN_KEY, QVariantMap{{u"key"_s, u"k"_s}, {u"secret"_s, u"old="_s}});
    }
    ServiceStorage &s = reopenStorage();
    EXPECT_TRUE(s.accessTokenExists());
    EXPECT_EQ(s.accessToken()->secret(), u"old="_s);
    EXPECT_EQ(storeOnDisk()->value(ServiceStorage::ACCESS_TOKEN_KEY).toMap(), (QVariantMap{{u"key"_s, u"k"_s}}));
    EXPECT_EQ(storedSecret(), QByteArray("old="));
}

TEST_F(ServiceStorageTest, ALateRestoreDoesNotUndoANewerToken)
{
    storage().setAutoSaveAuthorization(true);
    signIn(storage());
    settle();
    // Installed by hand, because reopenStorage would wait until the restore is over and close the
    // gap this case needs.
    ServiceStorage::install(nullptr);
    ServiceStorage::install(std::make_unique<ServiceStorage>(
        std::make_unique<KeyValueStore>(ServiceStorage::STORE_NAME, dir.path()), secrets));
    ServiceStorage &s = storage();
    // Proves that the restore is still pending when the newer token is set.
    ASSERT_FALSE(s.isReady());
    s.setToken(u"newer"_s);
    s.setTokenSecret(u"newer-secret"_s);
    bool ready = false;
    s.whenReady(nullptr, [&ready] { ready = true; });
    // Only after the restore has finished does the comparison mean something: a late overwrite
    // would show access-key here.
    ASSERT_TRUE(waitFor([&] { return ready; }));
    EXPECT_EQ(s.accessToken()->key(), u"newer"_s);
}

TEST_F(ServiceStorageTest, LogoutForgetsTheSubscriberAndEmptiesTheStores)
{
    storage().setAutoSaveAuthorization(true);
    signIn(storage());
    storage().setOauthToken(u"rt"_s);
    storage().setOauthTokenSecret(u"rts"_s);
    storage().setLastDiscQueueETag(u"e1"_s);
    storage().setLastInstantQueueETag(u"e2"_s);
    int userChanges = 0;
    // The counter is attached after the sign-in, so it sees only the changes that logout itself
    // makes.
    const ListenerGuard guard(storage(), &userChanges);
    storage().addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, &userChanges, [&](const Event &) { ++userChanges; });

    storage().logout();
    EXPECT_EQ(userChanges, 1);
    EXPECT_FALSE(storage().accessTokenExists());
    EXPECT_FALSE(storage().accessToken());
    EXPECT_FALSE(storage().user());
    EXPECT_TRUE(storage().oauthToken().isEmpty());
    EXPECT_TRUE(storage().oauthTokenSecret().isEmpty());
    EXPECT_TRUE(storage().lastDiscQueueETag().isEmpty());
    EXPECT_TRUE(storage().lastInstantQueueETag().isEmpty());
    // The auto-save choice survives the logout in memory, although the file no longer holds any
    // entry.
    EXPECT_TRUE(storage().autoSaveAuthorization());
    EXPECT_TRUE(storeOnDisk()->isEmpty());
    EXPECT_EQ(storedSecret(), std::nullopt);

    // Switching off later also empties the store.
    signIn(storage());
    // The sign-in just before happened with auto-save still on, so there is something for this
    // switch to clear.
    storage().setAutoSaveAuthorization(false);
    EXPECT_TRUE(storeOnDisk()->isEmpty());
}

TEST_F(ServiceStorageTest, ServiceObjectsShareOneStore)
{
    ServiceBase first;
    ServiceBase second;
    auto user = std::make_shared<NetflixUser>();
    first.setUser(user);
    first.setConsumerKey(ConsumerKey, ConsumerSecret);
    // Both services must return the very same object, hence the comparison of addresses.
    EXPECT_EQ(second.user().get(), user.get());
    EXPECT_TRUE(storage().consumer().has_value());
    first.setTimeOffset(1500);
    EXPECT_EQ(second.timeOffset(), 1500);
}

TEST_F(ServiceStorageTest, ConfigurationDecidesTracing)
{
    storage().setEnableTraceStatements(true);
    EXPECT_FALSE(storage().enableTraceStatements()); // the configuration says no

    // This also installs a new store, so the setter call above has no part in tracing being on
    // now.
    installEnvironment({{Configuration::Trace, u"true"_s}});
    EXPECT_TRUE(storage().enableTraceStatements());
    storage().setEnableTraceStatements(false);
    EXPECT_FALSE(storage().enableTraceStatements());
}

// A keychain that refuses may keep the last subscriber's secret: the key of the next one must not
// be kept beside it, or the next start signs with a pair that does not belong together.
TEST_F(ServiceStorageTest, ATokenKeyIsKeptOnlyWithItsOwnSecret)
{
    auto refusing = std::make_shared<RefusingSecretStore>();
    ASSERT_NO_FATAL_FAILURE(signInOver(refusing));

    refusing->refuse = true;
    // The spy must exist before the write is refused, and it watches this store object, which
    // reopenStorage later replaces.
    QSignalSpy notKept(&storage(), &ServiceStorage::secretNotKept);
    storage().setToken(u"second-key"_s);
    storage().setTokenSecret(u"second-secret"_s);
    storage().persistAuthorization();
    ASSERT_TRUE(waitFor([&] { return notKept.count() == 1; }));
    EXPECT_EQ(storedSecret(), QByteArray("access-secret")) << "the keychain kept the first secret";

    // The keychain still refuses, but reading works, so the first secret is available at this
    // start. Only the absence of a kept key prevents a token made of second-key and access-secret.
    ServiceStorage &restarted = reopenStorage();
    EXPECT_FALSE(restarted.accessTokenExists()) << "no key signs with another token's secret";
}

// A sign-out whose keychain entry stayed says so, and the next start removes the entry.
TEST_F(ServiceStorageTest, ASecretTheLogoutCouldNotRemoveGoesAtTheNextStart)
{
    auto refusing = std::make_shared<RefusingSecretStore>();
    ASSERT_NO_FATAL_FAILURE(signInOver(refusing));

    refusing->refuse = true;
    QSignalSpy notRemoved(&storage(), &ServiceStorage::secretNotRemoved);
    storage().logout();
    ASSERT_TRUE(waitFor([&] { return notRemoved.count() == 1; }));
    EXPECT_EQ(storedSecret(), QByteArray("access-secret"));

    // Removal must work again before the restart, as the new store is expected to repeat it.
    refusing->refuse = false;
    ServiceStorage &restarted = reopenStorage();
    EXPECT_FALSE(restarted.accessTokenExists());
    // Being ready does not mean that the leftover is gone, so the removal is waited for
    // separately.
    EXPECT_TRUE(waitFor([&] { return !storedSecret(); })) << "the next start removed the secret";
    // The reminder to remove the secret counts as cleared when its entry is missing or holds no
    // value.
    EXPECT_TRUE(waitFor([&] { return !storeOnDisk()->contains(ServiceStorage::SECRET_TO_REMOVE_KEY)
                                     || !storeOnDisk()->value(ServiceStorage::SECRET_TO_REMOVE_KEY).isValid(); }));
}

} // namespace
