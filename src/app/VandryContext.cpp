#include "app/VandryContext.h"

#include "controllers/app/StartupCommand.h"
#include "controllers/auth/LoadingCompleteCommand.h"
#include "controllers/auth/NeedsLoginCommand.h"
#include "events/ModelUpdateEvent.h"
#include "app/Vandry.h"
#include "framework/ContextEvent.h"
#include "views/mediators/ApplicationMediator.h"

void VandryContext::startup()
{
    VandryContextBase::startup();
    mapStartupCommands();
    mapViews();
    dispatchStartupComplete();
}

void VandryContext::mapStartupCommands()
{
    mapCommand<StartupCommand, ContextEvent>(ContextEvent::STARTUP_COMPLETE, CommandMap::Once);
    mapCommand<LoadingCompleteCommand, ModelUpdateEvent>(ModelUpdateEvent::LOADING_COMPLETE);
    mapCommand<NeedsLoginCommand, ModelUpdateEvent>(ModelUpdateEvent::NEEDS_LOGIN);
}

void VandryContext::mapViews()
{
    // First: its mediator is made at once and builds the navigators the other screens go into.
    mapView<Vandry, ApplicationMediator>();
}
