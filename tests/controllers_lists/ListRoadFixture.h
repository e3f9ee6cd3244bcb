#pragma once

#include "webapis_services/SignedInFixture.h"

#include "app/VandryContext.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "platform/KeyValueStore.h"

#include <QStandardPaths>

// The application's own wiring over a fake network: a list model asks, its command calls its
// service, the answer comes back to the model.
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
