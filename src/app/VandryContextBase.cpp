#include "app/VandryContextBase.h"

#include "models/ApplicationStateModel.h"
#include "models/UserModel.h"
#include "platform/KeyValueStore.h"

VandryContextBase::VandryContextBase(QWidget *contextView, bool autoStartup)
    : Context(contextView, autoStartup)
{
    // Platform, not a table row: opened by the first model that reads it.
    injector().registerSingleton<KeyValueStore>(
            [](Injector &) { return std::make_unique<KeyValueStore>(APPLICATION_STORE); });
}

void VandryContextBase::startup()
{
    mapSingleton<UserModel>([](Injector &injector) { return std::make_unique<UserModel>(injector.get<KeyValueStore>()); });
    mapSingleton<ApplicationStateModel>();
}
