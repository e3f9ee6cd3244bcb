/*
 * Registers five of the environment's references and then the environment itself with an injector;
 * the DPI provider gets no entry of its own and is reached through the environment.
 */
#include "views/bases/ViewEnvironment.h"

#include "framework/Injector.h"
#include "platform/Configuration.h"
#include "platform/Device.h"
#include "platform/HardwareKeys.h"
#include "platform/Loader.h"
#include "platform/UrlOpener.h"

void ViewEnvironment::registerIn(Injector &injector)
{
    injector.registerInstance(device);
    injector.registerInstance(hardwareKeys);
    injector.registerInstance(urlOpener);
    injector.registerInstance(configuration);
    injector.registerInstance(loaderFactory);
    injector.registerInstance(*this);
}
