/*
 * Decides when startup() runs and lets it and shutdown() run at most once each. The constructor
 * registers the bus and the mediator map, then leaves the start to the event loop if the root view
 * is visible, or to its Show event if it is hidden. With no view, or with autoStartup off, the
 * owner calls start() itself.
 */
#include "framework/Context.h"

#include "framework/ContextEvent.h"

#include <QEvent>
#include <QTimer>

Context::Context(QWidget *contextView, bool autoStartup)
    : _contextView(contextView), _commandMap(_eventDispatcher, _injector),
      _mediatorMap(_eventDispatcher, _injector, contextView)
{
    _injector.registerInstance(_eventDispatcher);
    // The navigators report their screens to it.
    _injector.registerInstance(_mediatorMap);
    if (!autoStartup || !contextView)
        return;
    if (contextView->isVisible())
        QTimer::singleShot(0, this, &Context::start);
    else
        contextView->installEventFilter(this);
}

// Does not call shutdown(): the subclass part is already gone here, so an owner that needs it
// calls stop() first.
Context::~Context() = default;

void Context::start()
{
    if (_started)
        return;
    // Set before startup(), so a start() reached from inside it returns at once.
    _started = true;
    if (_contextView)
        _contextView->removeEventFilter(this);
    startup();
}

void Context::stop()
{
    if (!_started || _stopped)
        return;
    _stopped = true;
    shutdown();
}

void Context::dispatchStartupComplete()
{
    _eventDispatcher.dispatchEvent(ContextEvent(ContextEvent::STARTUP_COMPLETE, _contextView));
}

bool Context::eventFilter(QObject *watched, QEvent *event)
{
    // Show comes before the first paint, so the first screens are in place when the view appears.
    if (watched == _contextView && event->type() == QEvent::Show)
        start();
    return QObject::eventFilter(watched, event);
}
