#pragma once

#include "framework/Event.h"

#include <QString>

// The answer to the request-token call. The request token's secret stays in the credential
// store: events never carry secrets.
class AuthenticationResultEvent : public Event
{
public:
    static inline const QString RESULT = QStringLiteral("result");

    AuthenticationResultEvent(const QString &type, QString token, QString applicationName, QString loginURL,
                              QString authorizationURL, bool accessTokenExists = false)
        : Event(type), _token(std::move(token)), _applicationName(std::move(applicationName)),
          _loginURL(std::move(loginURL)), _authorizationURL(std::move(authorizationURL)),
          _accessTokenExists(accessTokenExists)
    {
    }

    const QString &token() const { return _token; }
    const QString &applicationName() const { return _applicationName; }
    const QString &loginURL() const { return _loginURL; }
    // The login page to show.
    const QString &authorizationURL() const { return _authorizationURL; }
    // The store already held an access token and a subscriber id when the answer arrived.
    bool accessTokenExists() const { return _accessTokenExists; }

    std::unique_ptr<Event> clone() const override
    {
        return std::unique_ptr<Event>(new AuthenticationResultEvent(*this));
    }

private:
    QString _token;
    QString _applicationName;
    QString _loginURL;
    QString _authorizationURL;
    bool _accessTokenExists = false;
};
