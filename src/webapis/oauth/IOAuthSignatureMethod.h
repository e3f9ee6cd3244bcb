/*
 * Lets OAuthRequest::buildRequest() sign through one interface, asking for the name before the
 * signature.
 */
#pragma once

#include <QString>

class OAuthRequest;

class IOAuthSignatureMethod
{
public:
    virtual ~IOAuthSignatureMethod() = default;
    // As sent in oauth_signature_method.
    virtual QString name() const = 0;
    // Return the signature unencoded: OAuthRequest encodes it when it joins the parameters.
    virtual QString signRequest(const OAuthRequest &request) const = 0;
};
