#pragma once

#include "app/VandryContext.h"
#include "app/VandryRuntimeDPIProvider.h"
#include "platform/Configuration.h"
#include "platform/HardwareKeys.h"
#include "views/bases/ViewEnvironment.h"

#include <QWidget>

#include <memory>

class Device;
class UrlOpener;

// The root view of the whole application. It has no children of its own: the application's
// mediator adds the navigators, the screens and the pop-up windows. Its context starts the first
// time it is shown. The device, the hardware keys, the opener, the configuration and the screens'
// environment are in its injector for every mediator to take.
class Vandry : public QWidget
{
    Q_OBJECT

public:
    // The device and the opener must outlive the application. The configuration is the installed
    // service environment's.
    Vandry(Device &device, UrlOpener &urlOpener, QWidget *parent = nullptr);
    ~Vandry() override;

    VandryContext &context() { return *_context; }
    // 160, 240 or 320.
    int applicationDPI() const { return _dpiProvider.runtimeDPI(); }
    ViewEnvironment &viewEnvironment() { return _viewEnvironment; }

private:
    VandryRuntimeDPIProvider _dpiProvider;
    Configuration _configuration;
    HardwareKeys _hardwareKeys;
    ViewEnvironment _viewEnvironment;
    // Destroyed while this is still a widget, so the mediators leave before their view.
    std::unique_ptr<VandryContext> _context;
};
