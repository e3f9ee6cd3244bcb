#pragma once

#include "framework/Event.h"

#include <QString>

#include <optional>

// The answer to the access-token call: the new access token, named by its key (its secret stays in
// the credential store), and the subscriber id. Either is absent when the answer lacked it, which
// the session takes as a refused sign-in.
class AccessTokenResultEvent : public Event
{
public:
    static inline const QString RESULT = QStringLiteral("result");

    AccessTokenResultEvent(const QString &type, std::optional<QString> accessTokenKey,
                           std::optional<QString> userId)
        : Event(type), _accessTokenKey(std::move(accessTokenKey)), _userId(std::move(userId))
    {
    }

    const std::optional<QString> &accessTokenKey() const { return _accessTokenKey; }
    const std::optional<QString> &userId() const { return _userId; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new AccessTokenResultEvent(*this)); }

private:
    std::optional<QString> _accessTokenKey;
    std::optional<QString> _userId;
};
