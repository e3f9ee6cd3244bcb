#include "app/Vandry.h"

#include "platform/Device.h"
#include "platform/Loader.h"
#include "platform/UrlOpener.h"
#include "webapis/services/ServiceEnvironment.h"

Vandry::Vandry(Device &device, UrlOpener &urlOpener, QWidget *parent)
    : QWidget(parent),
      _dpiProvider(device),
      _configuration(ServiceEnvironment::current().configuration),
      _viewEnvironment{device, _hardwareKeys, urlOpener, _configuration, _dpiProvider},
      _context(std::make_unique<VandryContext>(this))
{
    // The device measures the application through its window.
    device.setWindow(this);

    Injector &injector = _context->injector();
    injector.registerInstance(device);
    injector.registerInstance(urlOpener);
    injector.registerInstance(_hardwareKeys);
    injector.registerInstance(_configuration);
    injector.registerInstance(*ServiceEnvironment::current().loaderFactory);
    injector.registerInstance(_viewEnvironment);
}

Vandry::~Vandry() = default;
