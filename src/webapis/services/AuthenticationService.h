#pragma once

#include "webapis/services/ServiceBase.h"

// Sign-in step 1: a request token and the address of the service's login page. Answers with an
// AuthenticationResultEvent "result" or a NetflixFaultEvent "fault".
class AuthenticationService : public ServiceBase
{
    Q_OBJECT
public:
    using ServiceBase::ServiceBase;

    void requestToken(const QString &callBackUrl = QString());
    // The login page of the last request-token answer, from the shared store; empty before one.
    QString getAuthorizationURL() const;

private:
    void start();
    void tokenComplete(const QByteArray &body);
    void tokenFault(const QString &text, int status, const QString &detail);
    bool isAcceptedLoginUrl(const QString &loginUrl) const;
    void dispatchTokenFault(const QString &detail);
};
