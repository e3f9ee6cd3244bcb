/*
 * Unpacks the list response into the browse model: results, count, current index and page size.
 * The event is held by reference, so it must outlive execute().
 */
#include "controllers/browse/BrowseCategoryResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/BrowseModel.h"

BrowseCategoryResponseCommand::BrowseCategoryResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<BrowseModel>())
{
}

void BrowseCategoryResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
