#pragma once

#include "app/VandryRuntimeDPIProvider.h"

class Configuration;
class Device;
class HardwareKeys;
class UrlOpener;

// What every screen is made with, besides its data: the device it shows on, the desktop's
// stand-ins for the hardware keys, the opener of outside addresses (the error alert's report, an
// advertisement's links) and the configuration. Everything here outlives every screen.
struct ViewEnvironment
{
    Device &device;
    HardwareKeys &hardwareKeys;
    UrlOpener &urlOpener;
    const Configuration &configuration;
    const VandryRuntimeDPIProvider &dpiProvider;

    // 160, 240 or 320.
    int applicationDPI() const { return dpiProvider.runtimeDPI(); }
};
