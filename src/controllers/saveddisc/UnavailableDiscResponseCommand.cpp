/*
 * Forwards one service answer to the model of saved disc titles, with the total and page position
 * beside the rows so the model can place them.
 */
#include "controllers/saveddisc/UnavailableDiscResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/UnavailableDiscQueueModel.h"

UnavailableDiscResponseCommand::UnavailableDiscResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<UnavailableDiscQueueModel>())
{
}

void UnavailableDiscResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
