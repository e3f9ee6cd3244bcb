/*
 * Computes the HMAC-SHA1 signature of a request from its base string and the consumer and token
 * secrets.
 */
#include "webapis/oauth/OAuthSignatureMethod_HMAC_SHA1.h"

#include "webapis/oauth/OAuthRequest.h"
#include "webapis/oauth/URLEncoding.h"

#include <QMessageAuthenticationCode>

using namespace Qt::StringLiterals;

QString OAuthSignatureMethod_HMAC_SHA1::name() const
{
    return u"HMAC-SHA1"_s;
}

QString OAuthSignatureMethod_HMAC_SHA1::signRequest(const OAuthRequest &request) const
{
    // Encoding the secrets keeps an "&" inside one from being read as the separator, which stays
    // even without a token.
    QString key = URLEncoding::encode(request.consumer().secret()) + u'&';
    if (request.token())
        key += URLEncoding::encode(request.token()->secret());
    const QByteArray digest = QMessageAuthenticationCode::hash(
        request.getSignableString().toUtf8(), key.toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toBase64());
}
