/*
 * Fetches the shared BrowseModel on construction, ignoring the event, and starts its category load
 * in execute().
 */
#include "controllers/app/StartupCommand.h"

#include "framework/ContextEvent.h"
#include "framework/Injector.h"
#include "models/BrowseModel.h"

StartupCommand::StartupCommand(const ContextEvent &, Injector &injector) : _model(injector.get<BrowseModel>()) { }

void StartupCommand::execute()
{
    _model.loadCategories();
}
