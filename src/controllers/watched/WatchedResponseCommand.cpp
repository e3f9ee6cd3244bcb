/*
 * Passes the rows to the watched model still as QVariants, along with the count, index and page
 * size from the same response.
 */
#include "controllers/watched/WatchedResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/WatchedModel.h"

WatchedResponseCommand::WatchedResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<WatchedModel>())
{
}

void WatchedResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
