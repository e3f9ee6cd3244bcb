#pragma once

#include "support/SignedInStandIn.h"

#include "app/VandryContext.h"

#include <functional>
#include <memory>

// The application's own wiring against the stand-in over real HTTP, signed in with the subscriber's
// record: a context started over an application store emptied first. Counts the notices of the page
// and failure types a suite names, so one request can be waited for.
class ContextStandIn : public SignedInStandIn
{
protected:
    // From the suite's SetUpTestSuite; each suite names its own application, so that suites
    // running at once keep apart stores.
    static void setUpSuite(const QString &applicationName);

    void SetUp() override;
    void TearDown() override;

    void countPages(const QString &type);
    void countErrors(const QString &type);
    // Runs one request until a counted page notice arrived; false on a failure or a timeout.
    bool page(const std::function<void()> &request);

    std::unique_ptr<VandryContext> context;
    int pages = 0;
    int errors = 0;
};
