/*
 * Works out the density class from three readings: runtimeDPI() takes them from the device and
 * passes them to the static classify(), which needs no device.
 */
#include "app/VandryRuntimeDPIProvider.h"

#include "platform/Device.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

struct Report
{
    int dpi;
    int width;
    int height;
};

// Each device in both orientations.
constexpr std::array<Report, 8> Corrected{{
    {144, 480, 854},
    {144, 854, 480},
    {168, 600, 1024},
    {168, 1024, 600},
    {160, 540, 960},
    {160, 960, 540},
    {149, 1280, 800},
    {149, 800, 1280},
}};

} // namespace

int VandryRuntimeDPIProvider::runtimeDPI() const
{
    return classify(_device.dpi(), _device.resolution(), _device.manufacturer());
}

int VandryRuntimeDPIProvider::classify(int dpi, QSize resolution, const QString &manufacturer)
{
    if (manufacturer == u"Android Linux"_s) {
        // Density, width and height must all match: 144 with 480 by 854 gives 240, but 145 with
        // the same size falls through to Device::classify().
        const bool known = std::any_of(Corrected.begin(), Corrected.end(), [&](const Report &r) {
            return r.dpi == dpi && r.width == resolution.width() && r.height == resolution.height();
        });
        if (known)
            return 240;
    }
    return Device::classify(dpi);
}
