/*
 * Passes the response's results to the model with their count, index and page size; the event must
 * stay alive until execute() has run.
 */
#include "controllers/disc/DiscResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"

DiscResponseCommand::DiscResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _model(injector.get<DiscQueueModel>()), _event(event)
{
}

void DiscResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
