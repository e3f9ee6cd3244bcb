/*
 * Runs the memory store and the keychain store through the same read, write and remove helpers,
 * which turn the stores' callback answers into return values. The keychain test runs its own body
 * twice: the parent process starts this executable again with a broken bus address and inspects
 * the output, and the child makes the actual store calls.
 */
#include "platform/KeychainSecretStore.h"
#include "platform/MemorySecretStore.h"
#include "support/SecretStoreChecks.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace SecretStoreChecks;

TEST(MemorySecretStore, KeepsSecretsAndAnswersLater)
{
    MemorySecretStore store;
    EXPECT_EQ(read(store, QStringLiteral("k")).result, Result::Missing);
    EXPECT_EQ(write(store, QStringLiteral("k"), "one"), Result::Stored);
    EXPECT_EQ(write(store, QStringLiteral("k"), "two"), Result::Stored);
    EXPECT_EQ(read(store, QStringLiteral("k")).secret, "two");
    EXPECT_EQ(remove(store, QStringLiteral("k")), Result::Stored);
    EXPECT_EQ(read(store, QStringLiteral("k")).result, Result::Missing);
}

TEST(MemorySecretStore, NoAnswerAfterTheStoreIsGone)
{
    bool answered = false;
    {
        MemorySecretStore store;
        // The answer comes later from the event loop, not from inside write(). Here the store is
        // destroyed first, so the callback must be dropped; the wait below gives a late one time
        // to show up.
        store.write(QStringLiteral("k"), "s", [&](Result) { answered = true; });
    }
    QTest::qWait(20);
    EXPECT_FALSE(answered);
}

const char *const FallbackChild = "VANDRY_TEST_NO_KEYCHAIN";

// With the session bus pointing nowhere, the keychain store says Unavailable once and then keeps
// secrets in memory. Run in a child process so the bus address is set before anything uses it.
TEST(KeychainSecretStore, WithoutAKeychainSecretsLiveInMemoryForTheRun)
{
    // Unset in the parent, set in the child. Without this mark the child would start yet another
    // child instead of testing the store.
    if (!qEnvironmentVariableIsSet(FallbackChild)) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(FallbackChild), QStringLiteral("1"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/vandry-test-bus"));
        env.remove(QStringLiteral("DISPLAY"));
        child.setProcessEnvironment(env);
        // Log messages and test results then arrive in one stream, so the checks below see both.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The filter repeats this test's suite and name, and has to change with them.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=KeychainSecretStore.WithoutAKeychainSecretsLiveInMemoryForTheRun")});
        ASSERT_TRUE(child.waitForFinished(WaitMs));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << output.constData();
        // A filter that matches no test can also exit with 0, so this line proves that the child
        // really ran one.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
        // The child creates two stores and both find no keychain, yet the message may appear once
        // per process only.
        EXPECT_EQ(output.count("No keychain answered"), 1) << output.constData();
        EXPECT_FALSE(output.contains("first-secret")) << "a secret reached the log";
        return;
    }

    KeychainSecretStore store;
    // Unavailable reports the missing keychain, but the secret is kept all the same: the read
    // below returns it.
    EXPECT_EQ(write(store, QStringLiteral("accessToken"), "first-secret"), Result::Unavailable);
    EXPECT_TRUE(store.inMemoryOnly());
    Answer answer = read(store, QStringLiteral("accessToken"));
    EXPECT_EQ(answer.result, Result::Stored);
    EXPECT_EQ(answer.secret, "first-secret");
    EXPECT_EQ(write(store, QStringLiteral("accessToken"), "second"), Result::Stored);
    EXPECT_EQ(read(store, QStringLiteral("accessToken")).secret, "second");
    EXPECT_EQ(remove(store, QStringLiteral("accessToken")), Result::Stored);
    EXPECT_EQ(read(store, QStringLiteral("accessToken")).result, Result::Missing);

    // A read is the first call of another store: Unavailable, then memory.
    KeychainSecretStore other;
    EXPECT_EQ(read(other, QStringLiteral("accessToken")).result, Result::Unavailable);
    EXPECT_EQ(read(other, QStringLiteral("accessToken")).result, Result::Missing);
}

} // namespace
