#include "platform/ModalLayer.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Clicks through the window, so Qt picks the widget under the point as it does for a user.
void clickAt(QWidget &root, QPoint point)
{
    QTest::mouseClick(root.windowHandle(), Qt::LeftButton, {}, point);
}

} // namespace

TEST(ModalLayer, FillsItsParentAndTakesThePressesMeantForWhatLiesBeneath)
{
    QWidget root;
    root.resize(400, 300);
    QPushButton button(&root);
    button.setGeometry(150, 120, 100, 40);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    QSignalSpy clicked(&button, &QPushButton::clicked);

    clickAt(root, button.geometry().center());
    ASSERT_EQ(clicked.count(), 1);

    ModalLayer layer;
    layer.setParent(&root);
    layer.show();
    EXPECT_EQ(layer.geometry(), root.rect());

    clickAt(root, button.geometry().center());
    EXPECT_EQ(clicked.count(), 1);

    root.resize(800, 600);
    EXPECT_EQ(layer.geometry(), QRect(0, 0, 800, 600));
}
