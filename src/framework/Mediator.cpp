#include "framework/Mediator.h"

#include "framework/EventDispatcher.h"

void Mediator::registerWith(QWidget &view, EventDispatcher &bus, Injector &injector)
{
    _view = &view;
    _bus = &bus;
    _injector = &injector;
    _registered = true;
    onRegister();
}

void Mediator::remove()
{
    _registered = false;
    onRemove();
    // Subclasses add their listeners with their own `this`, which is the most derived object.
    _bus->removeAllEventListeners(dynamic_cast<const void *>(this));
}
