#include "app/VandryRuntimeDPIProvider.h"
#include "platform/Device.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

TEST(DensityClass, CorrectsTheKnownReportsAndClassifiesTheRest)
{
    const QString android = u"Android Linux"_s;
    struct Case
    {
        int dpi;
        QSize resolution;
        QString manufacturer;
        int densityClass;
    };
    const Case cases[] = {
        // The corrected reports, each in both orientations.
        {144, {480, 854}, android, 240},
        {144, {854, 480}, android, 240},
        {168, {600, 1024}, android, 240},
        {168, {1024, 600}, android, 240},
        {160, {540, 960}, android, 240},
        {160, {960, 540}, android, 240},
        {149, {1280, 800}, android, 240},
        {149, {800, 1280}, android, 240},
        // Another maker, or a case that differs, gets the default class.
        {144, {854, 480}, u"Other Maker"_s, 160},
        {144, {854, 480}, u"android linux"_s, 160},
        {160, {540, 960}, QString(), 160},
        // Only exact reports: a density, width or height that differs gets the default class.
        {144, {480, 800}, android, 160},
        {145, {480, 854}, android, 160},
        {168, {600, 1025}, android, 160},
        {149, {1280, 801}, android, 160},
        // Density and resolution of one row with the resolution of another.
        {149, {540, 960}, android, 160},
        // The default classification.
        {120, {320, 480}, android, 160},
        {199, {480, 800}, u"Other Maker"_s, 160},
        {200, {480, 800}, u"Other Maker"_s, 240},
        {279, {1080, 1920}, u"Other Maker"_s, 240},
        {280, {1080, 1920}, u"Other Maker"_s, 320},
        {480, {1440, 2560}, android, 320},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi " << c.resolution.width() << "x" << c.resolution.height()
                                        << " " << c.manufacturer.toStdString());
        EXPECT_EQ(VandryRuntimeDPIProvider::classify(c.dpi, c.resolution, c.manufacturer), c.densityClass);
    }
}

// The provider asks the device each time, so the command line's stand-ins reach it.
TEST(DensityClass, ReadsTheDeviceWithItsOverrides)
{
    ASSERT_NE(QGuiApplication::primaryScreen()->manufacturer(), u"Android Linux"_s);
    for (int density : {160, 240, 320}) {
        SCOPED_TRACE(density);
        const Device device({u"vandry"_s, u"--density"_s, QString::number(density), u"--size"_s, u"960x540"_s});
        EXPECT_EQ(VandryRuntimeDPIProvider(device).runtimeDPI(), density);
    }
    const Device plain({u"vandry"_s});
    EXPECT_EQ(VandryRuntimeDPIProvider(plain).runtimeDPI(), Device::classify(plain.dpi()));
}
