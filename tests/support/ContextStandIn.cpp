#include "support/ContextStandIn.h"
#include "support/Wait.h"

#include "platform/KeyValueStore.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>

void ContextStandIn::setUpSuite(const QString &applicationName)
{
    SignedInStandIn::SetUpTestSuite();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(applicationName);
}

void ContextStandIn::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(SignedInStandIn::SetUp());
    ASSERT_TRUE(signInWithUser());
    // Emptied before the context exists, so nothing kept by an earlier test is there when it
    // starts.
    KeyValueStore(VandryContextBase::APPLICATION_STORE).clear();
    context = std::make_unique<VandryContext>(nullptr, false);
    context->start();
}

void ContextStandIn::TearDown()
{
    context.reset();
    SignedInStandIn::TearDown();
}

void ContextStandIn::countPages(const QString &type)
{
    context->eventDispatcher().addEventListener(type, this, [this](const Event &) { ++pages; });
}

void ContextStandIn::countErrors(const QString &type)
{
    context->eventDispatcher().addEventListener(type, this, [this](const Event &) { ++errors; });
}

bool ContextStandIn::page(const std::function<void()> &request)
{
    // Compares with the count before the request, so earlier pages do not end the wait; an error
    // counted earlier still gives false.
    const int before = pages;
    request();
    return QTest::qWaitFor([&] { return pages > before || errors > 0; }, WaitMs) && errors == 0;
}
