#pragma once

#include "platform/RuntimeDPIProvider.h"

class Configuration;
class Device;
class HardwareKeys;
class Injector;
class LoaderFactory;
class UrlOpener;

// What every screen is made with, besides its data: the device it shows on, the desktop's
// stand-ins for the hardware keys, the opener of outside addresses (the error alert's report, an
// advertisement's links), the configuration and the loaders. Everything here outlives every screen.
struct ViewEnvironment
{
    Device &device;
    HardwareKeys &hardwareKeys;
    UrlOpener &urlOpener;
    Configuration &configuration;
    LoaderFactory &loaderFactory;
    const RuntimeDPIProvider &dpiProvider;

    // 160, 240 or 320.
    int applicationDPI() const { return dpiProvider.runtimeDPI(); }

    // Each member, and the environment itself, for the mediators to take.
    void registerIn(Injector &injector);
};
