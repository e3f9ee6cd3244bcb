#include "platform/Device.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>

Device::Device(const QStringList &arguments)
{
    QSize kindSize;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg != u"--device" && arg != u"--density" && arg != u"--size")
            continue;
        // The next argument is taken as the value whatever it is; an option at the very end gets
        // an empty one, which ends in a warning.
        const QString value = i + 1 < arguments.size() ? arguments.at(++i) : QString();
        if (arg == u"--device") {
            if (value == u"phone")
                kindSize = PhoneSize;
            else if (value == u"tablet")
                kindSize = TabletSize;
            else
                _warnings << QStringLiteral("--device takes phone or tablet, not \"%1\"; the window decides.").arg(value);
        } else if (arg == u"--density") {
            if (value == u"160" || value == u"240" || value == u"320")
                _densityOverride = value.toInt();
            else
                _warnings << QStringLiteral("--density takes 160, 240 or 320, not \"%1\"; the screen's density is used.")
                                 .arg(value);
        } else {
            static const QRegularExpression sizePattern(QStringLiteral("^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})$"));
            const QRegularExpressionMatch m = sizePattern.match(value);
            if (m.hasMatch())
                _sizeOverride = QSize(m.captured(1).toInt(), m.captured(2).toInt());
            else
                _warnings << QStringLiteral("--size takes WIDTHxHEIGHT in pixels (e.g. 480x800), not \"%1\"; ignored.")
                                 .arg(value);
        }
    }
    // Done after the loop so that --size wins over --device in either order: --device tablet
    // --size 480x800 gives 480x800.
    if (!_sizeOverride.isValid())
        _sizeOverride = kindSize;
}

const QScreen *Device::screen() const
{
    if (_window && _window->screen())
        return _window->screen();
    return QGuiApplication::primaryScreen();
}

int Device::dpi() const
{
    if (_densityOverride)
        return _densityOverride;
    const QScreen *s = screen();
    return s ? int(std::lround(s->physicalDotsPerInch())) : 160;
}

int Device::classify(int dpi)
{
    // The limits lie midway between the classes: 199 gives 160, 200 gives 240 and 280 gives 320.
    if (dpi < 200)
        return 160;
    if (dpi < 280)
        return 240;
    return 320;
}

int Device::densityClass() const
{
    return _densityOverride ? _densityOverride : classify(dpi());
}

QSize Device::resolution() const
{
    if (_sizeOverride.isValid())
        return _sizeOverride;
    const QScreen *s = screen();
    // Qt reports the screen in logical pixels: 1280x800 at a ratio of 1.5 is 1920x1200 device
    // pixels.
    return s ? s->size() * s->devicePixelRatio() : QSize();
}

QString Device::manufacturer() const
{
    const QScreen *s = screen();
    return s ? s->manufacturer() : QString();
}

QSize Device::size() const
{
    if (_window)
        return _window->size();
    return _sizeOverride.isValid() ? _sizeOverride : resolution();
}

Device::Orientation Device::orientation() const
{
    const QSize s = size();
    return s.width() > s.height() ? Orientation::Landscape : Orientation::Portrait;
}

bool Device::isTablet() const
{
    const QSize s = size();
    // The longer side, so that turning the device changes nothing: 480x800 is no tablet, 1280x800
    // is one.
    return qMax(s.width(), s.height()) > 1000;
}

bool Device::hasTabletLayout() const
{
    if (!_tabletLayout)
        _tabletLayout = isTablet();
    return *_tabletLayout;
}

void Device::exitApplication()
{
    // exit() only tells the event loop to stop and then returns, so the caller's remaining code
    // still runs.
    if (_exitHandler)
        _exitHandler();
    else
        QCoreApplication::exit(0);
}
