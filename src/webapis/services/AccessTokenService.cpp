/*
 * Signs a GET with the consumer and the request token, loads it, and reads the access token and
 * user id from the answer. getAccessToken() runs start(), which hands the outcome to
 * tokenComplete() or tokenFault(); both may ask for a retry, which comes back to start() and signs
 * anew. The token data go to the setters first, then optionally to storage, and listeners hear
 * last.
 */
#include "webapis/services/AccessTokenService.h"

#include "webapis/events/AccessTokenResultEvent.h"
#include "webapis/oauth/OAuthRequest.h"
#include "webapis/services/NameValueReader.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/ServiceFault.h"

using namespace Qt::StringLiterals;

void AccessTokenService::getAccessToken()
{
    // Reset here and not in start(): the retries re-enter at start(), so a reset there would run
    // again with each one.
    resetClockRetry();
    start();
}

void AccessTokenService::start()
{
    beginCall();
    if (!checkForAuthToken())
        return;
    OAuthRequest signing(GET_REQUEST_METHOD, NETFLIX_BASE_URL() + u"oauth/access_token"_s,
                         {{u"oauth_version"_s, u"1.0"_s}}, *consumer(), OAuthToken(oauthToken(), oauthTokenSecret()));
    const QString url = createRequestString(signing);
    trace(u"Request: GET "_s + url);
    startLoad(url, Loader::Method::Get, {}, true, [this](const QByteArray &body) { tokenComplete(body); },
              [this](const QString &text, int status, const QString &detail) { tokenFault(text, status, detail); });
}

void AccessTokenService::tokenComplete(const QByteArray &body)
{
    clearLoader();
    // The body is tested for a timestamp refusal before it is read as a token answer; when a retry
    // follows, nothing is stored or dispatched here.
    if (retryAfterTimestampInvalid(body, nullptr, [this] { start(); }))
        return;
    const QHash<QString, QString> answer = NameValueReader::read(body);
    const auto value = [&answer](const QString &name) {
        return answer.contains(name) ? std::optional<QString>(answer.value(name)) : std::nullopt;
    };
    const std::optional<QString> key = value(u"oauth_token"_s);
    const std::optional<QString> secret = value(u"oauth_token_secret"_s);
    const std::optional<QString> user = value(u"user_id"_s);
    setToken(key.value_or(QString()));
    setTokenSecret(secret.value_or(QString()));
    setUserId(user.value_or(QString()));
    if (autoSaveAuthorization())
        storage().persistAuthorization();

    const std::optional<OAuthToken> token = accessToken();
    const std::optional<QString> tokenKey = token ? std::optional<QString>(token->key()) : std::nullopt;
    // A missing and an empty user_id look the same to listeners: no value.
    const std::optional<QString> userId = user && !user->isEmpty() ? user : std::nullopt;
    setLastNetflixResult(QVariantMap{{u"accessToken"_s, tokenKey ? QVariant(*tokenKey) : QVariant()},
                                     {u"userId"_s, userId ? QVariant(*userId) : QVariant()}});
    if (hasEventListener(AccessTokenResultEvent::RESULT))
        dispatchEvent(AccessTokenResultEvent(AccessTokenResultEvent::RESULT, tokenKey, userId));
}

void AccessTokenService::tokenFault(const QString &text, int status, const QString &detail)
{
    trace(u"I/O error: "_s + detail);
    // Read ahead of clearLoader() for the fault below, where detail stands in if there is no
    // status response.
    const std::optional<QString> statusResponse = httpStatusResponse();
    clearLoader();
    if (retryAfterUnauthorized(status, [this] { start(); }))
        return;
    dispatchFault(ServiceFault(u"ioError"_s, u"Access Token Error"_s, text, statusResponse.value_or(detail), status));
}
