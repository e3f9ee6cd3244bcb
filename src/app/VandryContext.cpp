#include "app/VandryContext.h"

void VandryContext::startup()
{
    VandryContextBase::startup();
    mapStartupCommands();
    mapViews();
    dispatchStartupComplete();
}

void VandryContext::mapStartupCommands()
{
}

void VandryContext::mapViews()
{
}
