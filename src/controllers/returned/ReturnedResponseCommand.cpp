/*
 * Copies nothing itself: the rows, total, start index and page size of the answer go to the
 * returned-discs model in one call.
 */
#include "controllers/returned/ReturnedResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/ReturnedModel.h"

ReturnedResponseCommand::ReturnedResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<ReturnedModel>())
{
}

void ReturnedResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
