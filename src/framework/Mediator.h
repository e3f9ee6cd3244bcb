#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class EventDispatcher;
class Injector;
class MediatorMap;

// Stands between one on-screen view and the rest of the application. The mediator map makes it
// when its view goes on screen, then calls onRegister(); when the view leaves, onRemove() runs,
// its listeners on the bus are dropped and it is deleted once control is back in the event loop.
// A handler that can still be reached after removal (a Qt connection to a singleton, a timer)
// checks isRegistered() first.
class Mediator : public QObject
{
    Q_OBJECT

public:
    ~Mediator() override = default;

    // Null once the view is gone.
    QWidget *view() const { return _view; }
    bool isRegistered() const { return _registered; }

protected:
    Mediator() = default;

    // Set from registration on, so usable in onRegister() and handlers but not in constructors.
    EventDispatcher &bus() const { return *_bus; }
    Injector &injector() const { return *_injector; }

    virtual void onRegister() { }
    virtual void onRemove() { }

private:
    friend class MediatorMap;

    void registerWith(QWidget &view, EventDispatcher &bus, Injector &injector);
    void remove();

    QPointer<QWidget> _view;
    EventDispatcher *_bus = nullptr;
    Injector *_injector = nullptr;
    bool _registered = false;
};
