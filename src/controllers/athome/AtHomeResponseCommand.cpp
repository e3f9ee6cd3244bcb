/*
 * Copies nothing into a list of its own: execute() passes the event's results and paging numbers
 * straight to the shared AtHomeModel.
 */
#include "controllers/athome/AtHomeResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/AtHomeModel.h"

AtHomeResponseCommand::AtHomeResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<AtHomeModel>())
{
}

void AtHomeResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
