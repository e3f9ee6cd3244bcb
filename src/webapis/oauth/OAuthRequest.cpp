#include "webapis/oauth/OAuthRequest.h"

#include "platform/Clock.h"
#include "webapis/oauth/IOAuthSignatureMethod.h"
#include "webapis/oauth/URLEncoding.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString kSignature = u"oauth_signature"_s;

// The clock's milliseconds alone repeat when two requests are signed within one millisecond, and
// the service refuses a nonce it has seen; the counter keeps them apart while staying decimal.
QString nextNonce(qint64 localMs)
{
    static quint64 counter = 0;
    return QString::number(localMs) + QString::number(++counter);
}
} // namespace

OAuthRequest::OAuthRequest(QString httpMethod, QString requestURL, QVariantMap requestParams,
                           OAuthConsumer consumer, std::optional<OAuthToken> token)
    : _httpMethod(std::move(httpMethod)), _requestURL(std::move(requestURL)),
      _requestParams(std::move(requestParams)), _consumer(std::move(consumer)), _token(std::move(token))
{
}

QString OAuthRequest::buildRequest(const IOAuthSignatureMethod &signatureMethod, qint64 timeOffsetMs,
                                   const Clock &clock)
{
    const qint64 localMs = clock.nowMs();
    const qint64 correctedMs = localMs + timeOffsetMs;
    _requestParams.insert(u"oauth_nonce"_s, nextNonce(localMs));
    _requestParams.insert(u"oauth_timestamp"_s, QString::number(correctedMs / 1000));
    _requestParams.insert(u"oauth_consumer_key"_s, _consumer.key());
    _requestParams.insert(u"oauth_signature_method"_s, signatureMethod.name());
    if (_token)
        _requestParams.insert(u"oauth_token"_s, _token->key());
    else
        _requestParams.remove(u"oauth_token"_s);
    _requestParams.insert(kSignature, signatureMethod.signRequest(*this));
    return _requestURL + u'?' + parameterString(_requestParams);
}

QString OAuthRequest::getSignableString() const
{
    return URLEncoding::encode(_httpMethod.toUpper()) + u'&' + URLEncoding::encode(_requestURL) + u'&'
        + URLEncoding::encode(parameterString(_requestParams, false));
}

QString OAuthRequest::parameterString(const QVariantMap &params, bool withSignature)
{
    QStringList pairs;
    pairs.reserve(params.size());
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!withSignature && it.key() == kSignature)
            continue;
        pairs.append(it.key() + u'=' + URLEncoding::encode(it.value().toString()));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs.join(u'&');
}
