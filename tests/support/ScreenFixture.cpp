/*
 * Puts a started context, a navigator and a shown window together for one screen test.
 */
#include "support/ScreenFixture.h"

#include "platform/ViewNavigator.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

QStringList withSize(QStringList arguments)
{
    if (!arguments.contains(u"--size"_s))
        arguments << u"--size"_s << u"480x800"_s;
    return arguments;
}

} // namespace

ScreenFixture::ScreenFixture(const QStringList &deviceArguments)
    : ScreenPlatform(withSize(deviceArguments))
{
    QStandardPaths::setTestModeEnabled(true);
    ViewNavigator::setAnimationsEnabled(false);
    window.resize(device.preferredWindowSize());
    device.setWindow(&window);

    // Comes before start, so the platform instances are already in the injector when the context
    // starts.
    environment.registerIn(context.injector());
    context.start();

    navigator.resize(window.size());
    window.show();
}

ScreenFixture::~ScreenFixture()
{
    // Screens go while the context and environment they were made with still live.
    navigator.removeAll();
}
