/*
 * Keeps one vector of listeners per event type, in order of registration, and calls them directly
 * from dispatchEvent(). Each listener shares an alive flag with its copies in running dispatches,
 * so clearing the flag on removal also stops those copies. A list that becomes empty is erased,
 * which lets hasEventListener() simply look for the key.
 */
#include "framework/EventDispatcher.h"

EventDispatcher::~EventDispatcher()
{
    for (const auto &list : std::as_const(_listeners)) {
        for (const auto &listener : list)
            *listener.alive = false;
    }
}

void EventDispatcher::addEventListener(const QString &type, const void *owner, Handler handler)
{
    // An empty key marks a free-form listener; member-function keys have bytes in them, so the two
    // kinds do not collide.
    addListener(type, owner, QByteArray(), std::move(handler));
}

void EventDispatcher::removeEventListener(const QString &type, const void *owner)
{
    removeListener(type, owner, QByteArray());
}

void EventDispatcher::addListener(const QString &type, const void *owner, const QByteArray &key, Handler handler)
{
    auto &list = _listeners[type];
    for (const auto &listener : list) {
        // The first handler stays: a second free-form one for the same type and owner is dropped,
        // even if it does something else.
        if (listener.owner == owner && listener.key == key)
            return;
    }
    list.push_back({owner, key, std::move(handler), std::make_shared<bool>(true)});
}

void EventDispatcher::removeListener(const QString &type, const void *owner, const QByteArray &key)
{
    auto it = _listeners.find(type);
    if (it == _listeners.end())
        return;
    std::erase_if(*it, [&](const Listener &listener) {
        const bool match = listener.owner == owner && listener.key == key;
        if (match)
            *listener.alive = false;
        return match;
    });
    if (it->empty())
        _listeners.erase(it);
}

void EventDispatcher::removeAllEventListeners(const void *owner)
{
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        std::erase_if(*it, [&](const Listener &listener) {
            const bool match = listener.owner == owner;
            if (match)
                *listener.alive = false;
            return match;
        });
        it = it->empty() ? _listeners.erase(it) : std::next(it);
    }
}

bool EventDispatcher::hasEventListener(const QString &type) const
{
    return _listeners.contains(type);
}

bool EventDispatcher::dispatchEvent(const Event &event)
{
    const auto it = _listeners.constFind(event.type());
    if (it == _listeners.cend())
        return false;
    // A snapshot: handlers may change the listener list, and a handler may even destroy this
    // dispatcher's owner, so nothing of *this is touched once the walk has begun.
    const std::vector<Listener> snapshot = *it;
    // With listeners one, two and three, if one removes two and adds four, then three still runs,
    // two is skipped and four waits for the next dispatch.
    for (const auto &listener : snapshot) {
        if (*listener.alive)
            listener.handler(event);
    }
    // Tells that listeners were registered, not that a handler ran or accepted the event's class.
    return true;
}
