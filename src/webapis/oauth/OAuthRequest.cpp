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

// The address without its query.
QStringView withoutQuery(const QString &url)
{
    const qsizetype query = url.indexOf(u'?');
    return query < 0 ? QStringView(url) : QStringView(url).left(query);
}

// The pairs of the query that the address already holds, each name and value decoded and
// encoded again, as they are signed and sent.
QStringList queryPairs(const QString &url)
{
    QStringList pairs;
    const qsizetype query = url.indexOf(u'?');
    if (query < 0)
        return pairs;
    for (const QStringView pair : QStringView(url).mid(query + 1).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        const QStringView name = equals < 0 ? pair : pair.left(equals);
        const QStringView value = equals < 0 ? QStringView() : pair.mid(equals + 1);
        pairs.append(URLEncoding::encode(URLEncoding::decode(name.toString())) + u'='
                     + URLEncoding::encode(URLEncoding::decode(value.toString())));
    }
    return pairs;
}

QString sortedAndJoined(QStringList pairs)
{
    std::sort(pairs.begin(), pairs.end());
    return pairs.join(u'&');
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
    return withoutQuery(_requestURL) + u'?' + sortedAndJoined(pairsOf(_requestParams, true) + queryPairs(_requestURL));
}

QString OAuthRequest::getSignableString() const
{
    // The query that the address holds takes part in the signature, and is sent with the rest.
    return URLEncoding::encode(_httpMethod.toUpper()) + u'&' + URLEncoding::encode(withoutQuery(_requestURL).toString())
        + u'&' + URLEncoding::encode(sortedAndJoined(pairsOf(_requestParams, false) + queryPairs(_requestURL)));
}

QString OAuthRequest::parameterString(const QVariantMap &params, bool withSignature)
{
    return sortedAndJoined(pairsOf(params, withSignature));
}

QStringList OAuthRequest::pairsOf(const QVariantMap &params, bool withSignature)
{
    QStringList pairs;
    pairs.reserve(params.size());
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!withSignature && it.key() == kSignature)
            continue;
        pairs.append(it.key() + u'=' + URLEncoding::encode(it.value().toString()));
    }
    return pairs;
}
