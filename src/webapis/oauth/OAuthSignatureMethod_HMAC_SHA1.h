#pragma once

#include "webapis/oauth/IOAuthSignatureMethod.h"

// Stateless; one instance serves every request.
class OAuthSignatureMethod_HMAC_SHA1 : public IOAuthSignatureMethod
{
public:
    QString name() const override;
    // Base64 of HMAC-SHA1 over the signature base string, keyed by the encoded consumer secret,
    // "&" and the encoded token secret (nothing after the "&" without a token).
    QString signRequest(const OAuthRequest &request) const override;
};
