/*
 * Passes only the results of the response to the model, without the count, index or page size that
 * a page load hands over, since the states belong to rows already listed.
 */
#include "controllers/browse/BrowseCategoryTitleStateResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/BrowseModel.h"

BrowseCategoryTitleStateResponseCommand::BrowseCategoryTitleStateResponseCommand(const ServiceListResponse &event,
                                                                                 Injector &injector)
    : _event(event), _model(injector.get<BrowseModel>())
{
}

void BrowseCategoryTitleStateResponseCommand::execute()
{
    _model.setModelWithTitleStates(_event.results());
}
