#pragma once

#include "platform/Clock.h"
#include "webapis/oauth/OAuthConsumer.h"
#include "webapis/oauth/OAuthToken.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class IOAuthSignatureMethod;

// One request to sign. Signing writes the oauth_* entries into requestParams(), which the caller
// reads back: the POST body and the result events carry the record as it was signed.
class OAuthRequest
{
public:
    OAuthRequest(QString httpMethod, QString requestURL, QVariantMap requestParams = {},
                 OAuthConsumer consumer = {}, std::optional<OAuthToken> token = std::nullopt);

    const QString &httpMethod() const { return _httpMethod; }
    void setHttpMethod(const QString &method) { _httpMethod = method; }
    // Taken exactly as given for the base string, but for a query that it holds: the pairs of that
    // query are signed and sent with the request's own parameters (RFC 5849, 3.4.1.3).
    const QString &requestURL() const { return _requestURL; }
    void setRequestURL(const QString &url) { _requestURL = url; }
    const QVariantMap &requestParams() const { return _requestParams; }
    void setRequestParams(const QVariantMap &params) { _requestParams = params; }
    const OAuthConsumer &consumer() const { return _consumer; }
    void setConsumer(const OAuthConsumer &consumer) { _consumer = consumer; }
    const std::optional<OAuthToken> &token() const { return _token; }
    void setToken(const std::optional<OAuthToken> &token) { _token = token; }

    // Adds the protocol parameters, signs, and gives the signed URL: requestURL without its query,
    // "?" and the sorted parameter string, the pairs of that query among them. timeOffsetMs (server minus local clock) corrects the timestamp.
    QString buildRequest(const IOAuthSignatureMethod &signatureMethod, qint64 timeOffsetMs = 0,
                         const Clock &clock = Clock::system());

    QString getSignableString() const;

    // name=encoded value pairs, sorted by their text and joined with "&".
    static QString parameterString(const QVariantMap &params, bool withSignature = true);

private:
    static QStringList pairsOf(const QVariantMap &params, bool withSignature);

    QString _httpMethod;
    QString _requestURL;
    QVariantMap _requestParams;
    OAuthConsumer _consumer;
    std::optional<OAuthToken> _token;
};
