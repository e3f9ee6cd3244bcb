#pragma once

#include "support/StandInServices.h"

#include "framework/EventDispatcher.h"
#include "webapis/events/NetflixResultEvent.h"

#include <QJsonArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// The services against the stand-in as the sign-in suites use them: an in-memory keychain unless
// createSecretStore() says otherwise, and the XML vocabulary at the stand-in's addresses.
class SignedInStandIn : public StandInServices
{
protected:
    SignedInStandIn() : StandInServices({.standInVocabulary = true}) {}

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

private:
    static std::unique_ptr<Event> nextEvent(EventDispatcher &source, const QString &type);
};
