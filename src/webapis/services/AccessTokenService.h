#pragma once

#include "webapis/services/ServiceBase.h"

// Sign-in step 3: exchanges the authorized request token for the access token and the
// subscriber id, persisted at once while autoSaveAuthorization is on. Answers with an
// AccessTokenResultEvent "result" or a NetflixFaultEvent "fault".
class AccessTokenService : public ServiceBase
{
    Q_OBJECT
public:
    using ServiceBase::ServiceBase;

    void getAccessToken();

private:
    void start();
    void tokenComplete(const QByteArray &body);
    void tokenFault(const QString &text, int status, const QString &detail);
};
