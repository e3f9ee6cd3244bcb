#pragma once

#include "app/VandryRuntimeDPIProvider.h"
#include "platform/Configuration.h"
#include "platform/Device.h"
#include "platform/HardwareKeys.h"
#include "support/RecordingUrlOpener.h"
#include "views/bases/ViewEnvironment.h"

#include <QStringList>

// What screens are made with in a test: a device of the given arguments whose exits are counted,
// the hardware keys, an opener that records, the installed service environment's configuration
// and loaders, and the environment over them all.
struct ScreenPlatform
{
    // The arguments as on a command line, without the program's name.
    explicit ScreenPlatform(const QStringList &deviceArguments);

    Device device;
    HardwareKeys hardwareKeys;
    RecordingUrlOpener urlOpener;
    Configuration configuration;
    VandryRuntimeDPIProvider dpiProvider{device};
    ViewEnvironment environment;
    int exits = 0;
};
