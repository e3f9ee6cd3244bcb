/*
 * Builds the parts a screen needs from the installed service environment, with the view
 * environment initialised after the members it is given.
 */
#include "support/ScreenPlatform.h"

#include "webapis/services/ServiceEnvironment.h"

using namespace Qt::StringLiterals;

ScreenPlatform::ScreenPlatform(const QStringList &deviceArguments)
    : device(QStringList{u"vandry"_s} + deviceArguments),
      configuration(ServiceEnvironment::current().configuration),
      environment{device, hardwareKeys, urlOpener, configuration, *ServiceEnvironment::current().loaderFactory,
                  dpiProvider}
{
    device.setExitHandler([this] { ++exits; });
}
