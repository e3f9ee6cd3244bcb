/*
 * Drives an alert through one full cycle: hidden, shown by an error dispatched on the bus, hidden
 * by a click on its button.
 */
#include "support/ErrorAlertChecks.h"

#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "views/components/ErrorAlert.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

void expectAlertShowsUntilClosed(ErrorAlert &alert, EventDispatcher &bus, const QString &errorType,
                                 const ServiceFault &fault, const QString &message)
{
    EXPECT_FALSE(alert.isVisible());
    // No wait follows, so the alert must show before dispatchEvent returns.
    bus.dispatchEvent(SystemErrorEvent(errorType, fault, message));
    EXPECT_TRUE(alert.isVisible());
    EXPECT_EQ(alert.message(), message);
    EXPECT_EQ(alert.errorLabel()->textFormat(), Qt::PlainText);
    QTest::mouseClick(alert.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(alert.isVisible());
}
