/*
 * Exercises the keychain store against a running secret service, using two store objects to show
 * that secrets are shared through the service. It expects a keyring that does not yet hold the
 * keys it reads as Missing.
 */
#include "platform/KeychainSecretStore.h"
#include "support/SecretStoreChecks.h"

#include <gtest/gtest.h>

namespace {

using namespace SecretStoreChecks;

// Runs inside tests/support/with-keyring: a private session bus with an unlocked keyring.
TEST(KeychainSecretStore, KeepsSecretsInTheSecretService)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run through with-keyring";
    KeychainSecretStore store;
    const QString key = QStringLiteral("accessToken");
    // Thirteen bytes with a two-byte UTF-8 character, URL punctuation, a space and a control byte.
    // They must come back exactly as written.
    const QByteArray secret("s3cr\xc3\xa9t&=+/ \x01", 13);

    EXPECT_EQ(read(store, key).result, Result::Missing);
    EXPECT_EQ(write(store, key, secret), Result::Stored);
    Answer answer = read(store, key);
    EXPECT_EQ(answer.result, Result::Stored);
    EXPECT_EQ(answer.secret, secret);

    EXPECT_EQ(write(store, key, "second"), Result::Stored);
    EXPECT_EQ(read(store, key).secret, "second");

    // Another store of the same service sees it: it lives in the keychain, not in memory.
    KeychainSecretStore other;
    EXPECT_EQ(read(other, key).secret, "second");
    EXPECT_EQ(read(other, QStringLiteral("otherKey")).result, Result::Missing);

    EXPECT_EQ(remove(store, key), Result::Stored);
    EXPECT_EQ(read(other, key).result, Result::Missing);
    // Shows that the answers above did not come from the in-memory fallback.
    EXPECT_FALSE(store.inMemoryOnly());
}

TEST(KeychainSecretStore, RemovingAMissingSecret)
{
    KeychainSecretStore store;
    // Removing a key that does not exist counts as success, so callers need no read beforehand.
    EXPECT_EQ(remove(store, QStringLiteral("neverWritten")), Result::Stored);
    EXPECT_EQ(read(store, QStringLiteral("neverWritten")).result, Result::Missing);
    EXPECT_FALSE(store.inMemoryOnly());
}

} // namespace
