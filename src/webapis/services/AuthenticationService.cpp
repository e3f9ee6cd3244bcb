/*
 * Fetches a request token and builds the address of the login page for it. requestToken() sets the
 * callback and runs start(), which signs with the consumer alone and passes the outcome to
 * tokenComplete() or tokenFault(); a retry from either re-enters start(). tokenComplete() checks
 * the answer before it stores any of it, then sets the authorization address that
 * getAuthorizationURL() reads back, and dispatches the result last.
 */
#include "webapis/services/AuthenticationService.h"

#include "webapis/events/AuthenticationResultEvent.h"
#include "webapis/oauth/OAuthRequest.h"
#include "webapis/oauth/URLEncoding.h"
#include "webapis/services/NameValueReader.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/ServiceFault.h"

#include <QHostAddress>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
const QString kTokenRequestError = u"Token Request Error"_s;
}

void AuthenticationService::requestToken(const QString &callBackUrl)
{
    setCallBackUrl(callBackUrl);
    // Kept out of start(), which each retry calls again; the callback likewise stays as set for
    // the first try.
    resetClockRetry();
    start();
}

void AuthenticationService::start()
{
    beginCall();
    if (!checkForConsumerKey())
        return;
    OAuthRequest signing(GET_REQUEST_METHOD, NETFLIX_BASE_URL() + u"oauth/request_token"_s, {}, *consumer());
    const QString url = createRequestString(signing);
    trace(u"Request: GET "_s + url);
    startLoad(url, Loader::Method::Get, {}, true, [this](const QByteArray &body) { tokenComplete(body); },
              [this](const QString &text, int status, const QString &detail) { tokenFault(text, status, detail); });
}

QString AuthenticationService::getAuthorizationURL() const
{
    return authorizationURL();
}

bool AuthenticationService::isAcceptedLoginUrl(const QString &loginUrl) const
{
    // The page gets the subscriber's password: only the service's own site, over TLS unless
    // that site is on this machine.
    const QUrl login = QUrl::fromEncoded(loginUrl.toUtf8(), QUrl::StrictMode);
    const QUrl site = ServiceEnvironment::current().configuration.url(Configuration::WebSiteBase);
    // Strict parsing makes a malformed address invalid instead of repairing it. The host must
    // equal the configured one in full, so a subdomain of it is refused.
    if (!login.isValid() || login.host().isEmpty() || login.host() != site.host())
        return false;
    if (login.scheme() == u"https")
        return true;
    const bool loopback = login.host() == u"localhost" || QHostAddress(login.host()).isLoopback();
    return login.scheme() == u"http" && loopback;
}

void AuthenticationService::dispatchTokenFault(const QString &detail)
{
    dispatchFault(ServiceFault(u"fault"_s, kTokenRequestError, detail));
}

void AuthenticationService::tokenComplete(const QByteArray &body)
{
    clearLoader();
    if (retryAfterTimestampInvalid(body, nullptr, [this] { start(); }))
        return;
    const QHash<QString, QString> answer = NameValueReader::read(body);
    const QString key = answer.value(u"oauth_token"_s);
    const QString secret = answer.value(u"oauth_token_secret"_s);
    const QString login = URLEncoding::decode(answer.value(u"login_url"_s));
    // All three are required, and both refusals return before the setters below, so a bad answer
    // leaves the earlier token and login address in place.
    if (key.isEmpty() || secret.isEmpty() || login.isEmpty()) {
        dispatchTokenFault(u"The service's answer holds no request token."_s);
        return;
    }
    if (!isAcceptedLoginUrl(login)) {
        dispatchTokenFault(u"The service's answer names a login page that is not on the service's web site."_s);
        return;
    }
    setOauthToken(key);
    setOauthTokenSecret(secret);
    // Without this entry the name set earlier stays and is used below.
    if (answer.contains(u"application_name"_s))
        setApplicationName(answer.value(u"application_name"_s)); // stays percent-encoded
    setLoginURL(login);

    // The name is still percent-encoded, and encoding it again would turn "%20" into "%2520"; the
    // callback is not, so it is encoded here. The leading "&" relies on login_url already having a
    // query.
    QString authorization = login + u"&application_name="_s + applicationName() + u"&oauth_consumer_key="_s
        + consumer()->key();
    if (!callBackUrl().isEmpty())
        authorization += u"&oauth_callback="_s + URLEncoding::encode(callBackUrl());
    setAuthorizationURL(authorization);

    // The request token's secret stays in the store; results are seen by listeners.
    setLastNetflixResult(QVariantMap{{u"token"_s, key},
                                     {u"applicationName"_s, applicationName()},
                                     {u"loginURL"_s, login},
                                     {u"consumerKey"_s, consumer()->key()}});
    if (hasEventListener(AuthenticationResultEvent::RESULT))
        dispatchEvent(AuthenticationResultEvent(AuthenticationResultEvent::RESULT, key, applicationName(), login,
                                                authorization, storage().accessTokenExists()));
}

void AuthenticationService::tokenFault(const QString &text, int status, const QString &detail)
{
    trace(u"I/O error: "_s + detail);
    const std::optional<QString> statusResponse = httpStatusResponse();
    clearLoader();
    // A retry takes the place of the fault; listeners hear of this failure only when none is made.
    if (retryAfterUnauthorized(status, [this] { start(); }))
        return;
    dispatchFault(ServiceFault(u"ioError"_s, kTokenRequestError, text, statusResponse.value_or(detail), status));
}
