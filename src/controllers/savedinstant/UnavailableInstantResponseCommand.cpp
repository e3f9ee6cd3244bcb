/*
 * Forwards one service answer to the model of saved instant titles. The event is held by reference
 * and read in execute(), so it has to live until then.
 */
#include "controllers/savedinstant/UnavailableInstantResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/UnavailableInstantQueueModel.h"

UnavailableInstantResponseCommand::UnavailableInstantResponseCommand(const ServiceListResponse &event,
                                                                     Injector &injector)
    : _event(event), _model(injector.get<UnavailableInstantQueueModel>())
{
}

void UnavailableInstantResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
