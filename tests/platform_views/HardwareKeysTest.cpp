/*
 * Checks how key events are translated into device keys and how those travel through registered
 * handlers. Screen handlers run from newest to oldest and the application handler last, until one
 * returns true. Each handler is tied to an owner object and disappears with it. Some tests send
 * real key events to a widget, others call deliver() directly.
 */
#include "platform/HardwareKeys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

using Key = HardwareKeys::Key;
using Phase = HardwareKeys::Phase;

TEST(HardwareKeys, DesktopKeysStandInForTheDeviceKeys)
{
    // Modifiers are part of the match: Ctrl+F is Search while F alone stays a letter, and
    // Ctrl+Escape is no longer Back. An empty expected value means the key is not a device key.
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<Key> expected;
    } cases[] = {
            {Qt::Key_Escape, Qt::NoModifier, Key::Back},     {Qt::Key_Back, Qt::NoModifier, Key::Back},
            {Qt::Key_Menu, Qt::NoModifier, Key::Menu},       {Qt::Key_F2, Qt::NoModifier, Key::Menu},
            {Qt::Key_F, Qt::ControlModifier, Key::Search},   {Qt::Key_Search, Qt::NoModifier, Key::Search},
            {Qt::Key_Q, Qt::ControlModifier, Key::Home},     {Qt::Key_HomePage, Qt::NoModifier, Key::Home},
            {Qt::Key_F, Qt::NoModifier, std::nullopt},       {Qt::Key_Q, Qt::NoModifier, std::nullopt},
            {Qt::Key_Escape, Qt::ControlModifier, std::nullopt}, {Qt::Key_F, Qt::AltModifier, std::nullopt},
            {Qt::Key_Return, Qt::NoModifier, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(HardwareKeys::keyOf(event), c.expected);
    }
}

// Screens first, newest first, then the application; a consumed key goes no further, and the
// widget with the focus never sees it.
TEST(HardwareKeys, ScreensHearAKeyBeforeTheApplicationAndMayConsumeIt)
{
    HardwareKeys keys;
    QStringList heard;
    QObject application, olderScreen, newerScreen;
    bool newerConsumes = false;
    keys.addApplicationHandler(&application, [&](Key, Phase phase) {
        heard << (phase == Phase::Down ? u"application down"_s : u"application up"_s);
        return true;
    });
    keys.addScreenHandler(&olderScreen, [&](Key, Phase) {
        heard << u"older"_s;
        return false;
    });
    keys.addScreenHandler(&newerScreen, [&](Key, Phase) {
        heard << u"newer"_s;
        return newerConsumes;
    });

    // Nothing connects this window to keys, so the key events have to be picked up for the whole
    // application.
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    field->setFocus();
    // keyClick sends a press and a release. Three handlers each hear both, which gives the six
    // entries below.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(heard, (QStringList{u"newer"_s, u"older"_s, u"application down"_s, u"newer"_s, u"older"_s,
                                  u"application up"_s}))
            << "each key once, though Qt offers it again at every parent";

    heard.clear();
    newerConsumes = true;
    // Returns true because a handler consumed the key; the older screen and the application are
    // not asked.
    EXPECT_TRUE(keys.deliver(Key::Back, Phase::Down));
    EXPECT_EQ(heard, QStringList{u"newer"_s});

    heard.clear();
    // newerConsumes is still true, so if this handler stayed, it would swallow Ctrl+F below and
    // the other two would hear nothing.
    keys.removeHandlers(&newerScreen);
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_TRUE(heard.isEmpty()) << "other keys are left alone";
    EXPECT_EQ(field->text(), u"a"_s);
    QTest::keyClick(field, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(heard, (QStringList{u"older"_s, u"application down"_s, u"older"_s, u"application up"_s}));
}

TEST(HardwareKeys, AHandlerGoesWithItsOwnerEvenInTheMiddleOfADelivery)
{
    HardwareKeys keys;
    // On the heap because a handler deletes it during the delivery.
    auto *closingScreen = new QObject;
    int closingScreenRan = 0;
    keys.addScreenHandler(closingScreen, [&](Key, Phase) {
        ++closingScreenRan;
        return false;
    });
    // Newest, so first: its key closes the other screen.
    QObject topScreen;
    keys.addScreenHandler(&topScreen, [&](Key, Phase) {
        // The exchange clears the pointer, so the second delivery deletes null, which does
        // nothing, instead of deleting the object twice.
        delete std::exchange(closingScreen, nullptr);
        return false;
    });
    EXPECT_FALSE(keys.deliver(Key::Menu, Phase::Down));
    // This screen was registered first and so comes second in line. It is deleted before its turn,
    // and the running delivery must skip its handler.
    EXPECT_EQ(closingScreenRan, 0);
    EXPECT_FALSE(keys.deliver(Key::Menu, Phase::Down)) << "and it is gone for good";
}
