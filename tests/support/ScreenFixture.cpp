#include "support/ScreenFixture.h"

#include "platform/ViewNavigator.h"
#include "webapis/services/ServiceEnvironment.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

QStringList withSize(QStringList arguments)
{
    if (!arguments.contains(u"--size"_s))
        arguments << u"--size"_s << u"480x800"_s;
    arguments.prepend(u"vandry"_s);
    return arguments;
}

} // namespace

ScreenFixture::ScreenFixture(const QStringList &deviceArguments)
    : device(withSize(deviceArguments)),
      configuration(ServiceEnvironment::current().configuration),
      environment{device, hardwareKeys, urlOpener, configuration, *ServiceEnvironment::current().loaderFactory,
                  dpiProvider}
{
    QStandardPaths::setTestModeEnabled(true);
    ViewNavigator::setAnimationsEnabled(false);
    device.setExitHandler([this] { ++exits; });
    window.resize(device.preferredWindowSize());
    device.setWindow(&window);

    environment.registerIn(context.injector());
    context.start();

    navigator.resize(window.size());
    window.show();
}

ScreenFixture::~ScreenFixture()
{
    navigator.removeAll();
}
