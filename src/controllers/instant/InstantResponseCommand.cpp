/*
 * Hands a fetched instant queue to its model, with the total, start index and page size taken
 * unchanged from the response.
 */
#include "controllers/instant/InstantResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"

InstantResponseCommand::InstantResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _model(injector.get<InstantQueueModel>()), _event(event)
{
}

void InstantResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
