/*
 * Passes a failed browse request on to the model as a plain failure; the error event's details are
 * not read.
 */
#include "controllers/browse/BrowseCategoryFaultCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/BrowseModel.h"

BrowseCategoryFaultCommand::BrowseCategoryFaultCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<BrowseModel>())
{
}

void BrowseCategoryFaultCommand::execute()
{
    _model.getModelFailed();
}
