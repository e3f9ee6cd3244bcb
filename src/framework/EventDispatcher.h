#pragma once

#include "framework/Event.h"

#include <QHash>
#include <QString>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// Synchronous, ordered event dispatch. A listener is identified by its type, owner and handler
// key, so adding the same one twice counts once. Dispatch walks a snapshot, so listeners may add
// or remove listeners (or themselves) while an event is being dispatched; a listener removed
// meanwhile is skipped, and so is every one left when a handler destroys the dispatcher.
class EventDispatcher
{
public:
    using Handler = std::function<void(const Event &)>;

    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher &) = delete;
    EventDispatcher &operator=(const EventDispatcher &) = delete;

    // Member-function listener; the event is handed on only when it is of class E.
    template<class Owner, class E>
    void addEventListener(const QString &type, Owner *owner, void (Owner::*method)(const E &))
    {
        addListener(type, owner, methodKey(method), [owner, method](const Event &event) {
            if (const auto *typed = dynamic_cast<const E *>(&event))
                (owner->*method)(*typed);
        });
    }
    template<class Owner, class E>
    void removeEventListener(const QString &type, Owner *owner, void (Owner::*method)(const E &))
    {
        removeListener(type, owner, methodKey(method));
    }

    // Free-form listener: identified by type and owner alone.
    void addEventListener(const QString &type, const void *owner, Handler handler);
    void removeEventListener(const QString &type, const void *owner);
    // Every listener of one owner, whatever its type.
    void removeAllEventListeners(const void *owner);

    bool hasEventListener(const QString &type) const;
    // Returns false when no listener was registered for the event's type.
    bool dispatchEvent(const Event &event);

private:
    struct Listener
    {
        const void *owner;
        QByteArray key;
        Handler handler;
        std::shared_ptr<bool> alive;
    };

    template<class M>
    static QByteArray methodKey(M method)
    {
        QByteArray key(sizeof(M), Qt::Uninitialized);
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void addListener(const QString &type, const void *owner, const QByteArray &key, Handler handler);
    void removeListener(const QString &type, const void *owner, const QByteArray &key);

    QHash<QString, std::vector<Listener>> _listeners;
};
