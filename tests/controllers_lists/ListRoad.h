#pragma once

#include "webapis_services/SignedInFixture.h"

#include "app/VandryContext.h"

#include <QStandardPaths>

// The application's own wiring over a fake network: a model asks, its command calls its service,
// the answer comes back to the model. The models read the emptied store on first use.
class ListRoad : public SignedInFixture
{
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override
    {
        SignedInFixture::SetUp();
        context.start();
        injector().get<KeyValueStore>().clear();
    }

    Injector &injector() { return context.injector(); }
    EventDispatcher &bus() { return context.eventDispatcher(); }

    VandryContext context{nullptr, false};
};
