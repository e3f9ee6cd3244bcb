/*
 * Hands a user object to the listeners by shared pointer.
 */
#pragma once

#include "framework/Event.h"
#include "webapis/vo/NetflixUser.h"

#include <memory>

class UsersResultEvent : public Event
{
public:
    static inline const QString USER_RESULT = QStringLiteral("userResult");

    UsersResultEvent(const QString &type, std::shared_ptr<NetflixUser> user) : Event(type), _user(std::move(user)) { }

    const std::shared_ptr<NetflixUser> &user() const { return _user; }

    /* The clone points to the same NetflixUser, so a change made through one event shows in the
       other. */
    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new UsersResultEvent(*this)); }

private:
    std::shared_ptr<NetflixUser> _user;
};
