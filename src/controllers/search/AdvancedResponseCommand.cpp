/*
 * Moves an advanced search answer into its model: the rows together with the total, the start
 * index and the page size.
 */
#include "controllers/search/AdvancedResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/AdvancedSearchModel.h"

AdvancedResponseCommand::AdvancedResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<AdvancedSearchModel>())
{
}

void AdvancedResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
