/*
 * Builds the root view from the device and the installed service environment. Members initialise
 * in declared order, so the view environment follows what it is made from.
 */
#include "app/Vandry.h"

#include "platform/Device.h"
#include "webapis/services/ServiceEnvironment.h"

Vandry::Vandry(Device &device, UrlOpener &urlOpener, QWidget *parent)
    : QWidget(parent),
      _dpiProvider(device),
      _configuration(ServiceEnvironment::current().configuration),
      _viewEnvironment{device, _hardwareKeys, urlOpener, _configuration, *ServiceEnvironment::current().loaderFactory,
                       _dpiProvider},
      _context(std::make_unique<VandryContext>(this))
{
    // The device measures the application through its window.
    device.setWindow(this);
    // Has to precede the first show, when the context starts and mediators begin asking the
    // injector.
    _viewEnvironment.registerIn(_context->injector());
}

Vandry::~Vandry() = default;
