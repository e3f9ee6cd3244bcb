#include "support/SignedInStandIn.h"
#include "support/Wait.h"

#include "webapis/events/AccessTokenResultEvent.h"
#include "webapis/events/AuthenticationResultEvent.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/UsersResultEvent.h"
#include "webapis/services/AccessTokenService.h"
#include "webapis/services/AuthenticationService.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/ServiceFault.h"

#include <QJsonValue>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

QString SignedInStandIn::consumerKey() const
{
    return configuration.value(Configuration::ConsumerKey);
}

QString SignedInStandIn::consumerSecret() const
{
    return configuration.value(Configuration::ConsumerSecret);
}

QJsonArray SignedInStandIn::logContaining(const QString &pathPart)
{
    QJsonArray matching;
    for (const QJsonValue &entry : standIn->requestLog()) {
        if (entry[u"path"_s].toString().contains(pathPart))
            matching.append(entry);
    }
    return matching;
}

// Events are valid only while they are dispatched, so the listener keeps a clone. A fault is
// returned too, after being recorded as a test failure; waitFor() then casts it to the expected
// class and gets null.
std::unique_ptr<Event> SignedInStandIn::nextEvent(EventDispatcher &source, const QString &type)
{
    std::unique_ptr<Event> kept;
    // Only the address counts: it is the key under which both listeners are added and later
    // removed.
    const char owner = 0;
    source.addEventListener(type, &owner, [&kept](const Event &event) { kept = event.clone(); });
    source.addEventListener(NetflixFaultEvent::FAULT, &owner, [&kept](const Event &event) { kept = event.clone(); });
    (void)QTest::qWaitFor([&kept] { return kept != nullptr; }, WaitMs);
    // The listeners refer to locals of this call, so they must be gone before it returns; source
    // may dispatch again later.
    source.removeAllEventListeners(&owner);
    if (const auto *fault = dynamic_cast<const NetflixFaultEvent *>(kept.get()))
        ADD_FAILURE() << "fault: " << fault->fault().toString().toStdString();
    return kept;
}

bool SignedInStandIn::signIn(const QString &login, const QString &password)
{
    AuthenticationService auth;
    auth.setConsumerKey(consumerKey(), consumerSecret());
    auth.setAutoSaveAuthorization(true);
    auth.requestToken(configuration.value(Configuration::MakerBase) + u"/vandry/loginComplete.html"_s);
    std::unique_ptr<Event> kept;
    // The pointer returned looks into kept. The second waitFor() below replaces kept, so token
    // must not be used after that.
    const auto *token = waitFor<AuthenticationResultEvent>(auth, AuthenticationResultEvent::RESULT, kept);
    if (!token)
        return false;
    const QUrl loginPage = QUrl::fromEncoded(token->authorizationURL().toUtf8(), QUrl::StrictMode);
    if (!standIn->authorize(loginPage, login, password))
        return false;
    AccessTokenService access;
    access.getAccessToken();
    const auto *result = waitFor<AccessTokenResultEvent>(access, AccessTokenResultEvent::RESULT, kept);
    return result && result->accessTokenKey() && result->userId();
}

bool SignedInStandIn::signInWithUser(const QString &login, const QString &password)
{
    if (!signIn(login, password))
        return false;
    UserService users;
    users.getUserInfo();
    std::unique_ptr<Event> kept;
    const auto *user = waitFor<UsersResultEvent>(users, UsersResultEvent::USER_RESULT, kept);
    // An event with a user is not enough: the credential store must already hold an equal one.
    return user && user->user() && ServiceStorage::getInstance().user() == user->user();
}
