#include "platform/Device.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Device, CommandLineStandsInForAPhoneOrATablet)
{
    struct Case
    {
        QStringList arguments;
        QSize size;
        bool tablet;
        int density; // 0: the screen's
        int warnings;
    };
    const Case cases[] = {
        {{QStringLiteral("--device"), QStringLiteral("tablet")}, Device::TabletSize, true, 0, 0},
        {{QStringLiteral("--device"), QStringLiteral("phone")}, Device::PhoneSize, false, 0, 0},
        {{QStringLiteral("--device"), QStringLiteral("tablet"), QStringLiteral("--size"), QStringLiteral("600x1024")},
         QSize(600, 1024), true, 0, 0},
        {{QStringLiteral("--size"), QStringLiteral("1000x600")}, QSize(1000, 600), false, 0, 0},
        {{QStringLiteral("--density"), QStringLiteral("240")}, QSize(), false, 240, 0},
        {{QStringLiteral("--density"), QStringLiteral("200"), QStringLiteral("--device"), QStringLiteral("watch"),
          QStringLiteral("--size"), QStringLiteral("big")},
         QSize(), false, 0, 3},
        {{QStringLiteral("--size")}, QSize(), false, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Device device(QStringList{QStringLiteral("vandry")} + c.arguments);
        EXPECT_EQ(device.warnings().size(), c.warnings) << device.warnings().join(u'\n').toStdString();
        EXPECT_EQ(device.preferredWindowSize(), c.size);
        if (c.size.isValid()) {
            EXPECT_EQ(device.size(), c.size);
            EXPECT_EQ(device.isTablet(), c.tablet);
        }
        if (c.density) {
            EXPECT_EQ(device.densityClass(), c.density);
        }
        EXPECT_TRUE(device.densityClass() == 160 || device.densityClass() == 240 || device.densityClass() == 320);
    }
}

TEST(Device, SizeAndOrientationFollowTheWindow)
{
    Device device({QStringLiteral("vandry"), QStringLiteral("--device"), QStringLiteral("phone")});
    QWidget window;
    window.resize(device.preferredWindowSize());
    device.setWindow(&window);
    EXPECT_EQ(device.orientation(), Device::Orientation::Portrait);
    EXPECT_FALSE(device.isTablet());
    window.resize(1280, 800);
    EXPECT_EQ(device.orientation(), Device::Orientation::Landscape);
    EXPECT_TRUE(device.isTablet());
    EXPECT_TRUE(device.resolution().isValid());
}

TEST(Device, DefaultDensityClasses)
{
    const std::pair<int, int> cases[] = {{96, 160}, {160, 160}, {199, 160}, {200, 240}, {240, 240}, {279, 240},
                                         {280, 320}, {480, 320}};
    for (const auto &[dpi, density] : cases)
        EXPECT_EQ(Device::classify(dpi), density) << dpi;
}

} // namespace
