#include "webapis/oauth/URLEncoding.h"

#include "reviewsapi/utils/URLEncoding.h"

QString URLEncoding::encode(const QString &text)
{
    // The same octets as the review site's encoder, without its line-break rewrite: the signer
    // works on exact bytes.
    return reviewsapi::URLEncoding::urlEncode(text.toUtf8());
}

QString URLEncoding::decode(const QString &text)
{
    return reviewsapi::URLEncoding::decode(text);
}
