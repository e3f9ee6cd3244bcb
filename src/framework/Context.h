#pragma once

#include "framework/CommandMap.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// An application's wiring: its bus, its singletons (the bus among them), its command map and its
// mediator map, around one root view. A subclass fills the maps in startup(), which runs once.
// Started automatically, it runs when the root view is first shown: not in the constructor, where
// a subclass's startup() could not run yet.
class Context : public QObject
{
    Q_OBJECT

public:
    explicit Context(QWidget *contextView = nullptr, bool autoStartup = true);
    ~Context() override;

    // The first call runs startup(); later ones do nothing.
    void start();
    // Runs shutdown() once, after a start.
    void stop();
    bool isStarted() const { return _started; }

    QWidget *contextView() const { return _contextView; }
    EventDispatcher &eventDispatcher() { return _eventDispatcher; }
    Injector &injector() { return _injector; }
    CommandMap &commandMap() { return _commandMap; }
    MediatorMap &mediatorMap() { return _mediatorMap; }

protected:
    virtual void startup() { }
    virtual void shutdown() { }

    // For a subclass to send as the last step of its startup().
    void dispatchStartupComplete();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Declared in the order of making: each is destroyed before what it uses.
    QPointer<QWidget> _contextView;
    EventDispatcher _eventDispatcher;
    Injector _injector;
    CommandMap _commandMap;
    MediatorMap _mediatorMap;
    bool _started = false;
    bool _stopped = false;
};
