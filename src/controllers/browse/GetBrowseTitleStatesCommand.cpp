/*
 * Sends the browse model's rows to the service, reading them when the command runs.
 */
#include "controllers/browse/GetBrowseTitleStatesCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/BrowseModel.h"
#include "services/BrowseCategoryService.h"

GetBrowseTitleStatesCommand::GetBrowseTitleStatesCommand(const RequestDataEvent &, Injector &injector)
    : _service(injector.get<BrowseCategoryService>()), _model(injector.get<BrowseModel>())
{
}

void GetBrowseTitleStatesCommand::execute()
{
    // With no list held, value_or supplies an empty one, so the call is still made.
    _service.getBrowseTitleStates(_model.list().value_or(QVariantList()));
}
