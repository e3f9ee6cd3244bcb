/*
 * Triggers the category lookup without naming a node; the event is ignored, so the choice is left
 * to the service.
 */
#include "controllers/browse/GetCategoriesCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/BrowseCategoryService.h"

GetCategoriesCommand::GetCategoriesCommand(const RequestDataEvent &, Injector &injector)
    : _service(injector.get<BrowseCategoryService>())
{
}

void GetCategoriesCommand::execute()
{
    _service.getCategories();
}
