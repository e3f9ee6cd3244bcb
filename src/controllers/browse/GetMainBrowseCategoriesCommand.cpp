/*
 * Starts the service's build of the main categories; it makes no check for an existing tree, so
 * each run asks for a new build.
 */
#include "controllers/browse/GetMainBrowseCategoriesCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/BrowseCategoryService.h"

GetMainBrowseCategoriesCommand::GetMainBrowseCategoriesCommand(const RequestDataEvent &, Injector &injector)
    : _service(injector.get<BrowseCategoryService>())
{
}

void GetMainBrowseCategoriesCommand::execute()
{
    _service.generateMainCategories();
}
