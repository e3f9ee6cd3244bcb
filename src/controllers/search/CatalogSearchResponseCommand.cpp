/*
 * Moves a title search answer into the catalog model, reading the rows and their paging figures
 * from the event when execute() runs.
 */
#include "controllers/search/CatalogSearchResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/CatalogModel.h"

CatalogSearchResponseCommand::CatalogSearchResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<CatalogModel>())
{
}

void CatalogSearchResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
