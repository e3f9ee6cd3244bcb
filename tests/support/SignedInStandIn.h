#pragma once

#include "support/StandIn.h"

#include "framework/EventDispatcher.h"
#include "platform/Configuration.h"
#include "webapis/events/NetflixResultEvent.h"

#include <QJsonArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class SecretStore;

// The client's services against the stand-in over real HTTP. The stand-in runs for the whole
// suite and is reset before each test; each test gets the configuration the stand-in wrote and a
// credential store in its own folder.
class SignedInStandIn : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The keychain of the services and of the credential store; a fresh one in memory unless a
    // suite needs the real one.
    virtual std::shared_ptr<SecretStore> createSecretStore() const;
    // A new credential store over the same files and a new keychain client, as after a restart.
    void openStorage();

    QString consumerKey() const;
    QString consumerSecret() const;

    // The event of the given type, or the fault (a test failure), whichever comes first on source;
    // null when the fault came or nothing within 30 s.
    template<class E = NetflixResultEvent>
    static const E *waitFor(EventDispatcher &source, const QString &type, std::unique_ptr<Event> &kept)
    {
        kept = nextEvent(source, type);
        return dynamic_cast<const E *>(kept.get());
    }

    // Request token, login form, access token, kept as the application keeps them.
    bool signIn(const QString &login = QStringLiteral("avery"), const QString &password = QStringLiteral("lantern-41"));
    // signIn, then the subscriber's record into the credential store.
    bool signInWithUser(const QString &login = QStringLiteral("avery"),
                        const QString &password = QStringLiteral("lantern-41"));

    // The stand-in's log entries whose path contains pathPart, in order.
    static QJsonArray logContaining(const QString &pathPart);

    static inline StandIn *standIn = nullptr;
    QTemporaryDir dir;
    Configuration configuration;

private:
    static std::unique_ptr<Event> nextEvent(EventDispatcher &source, const QString &type);
};
