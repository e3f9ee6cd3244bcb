/*
 * Passes a service answer on to the shipped-discs model, giving the total, start index and page
 * size along with the rows.
 */
#include "controllers/shipped/ShippedResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/ShippedModel.h"

ShippedResponseCommand::ShippedResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<ShippedModel>())
{
}

void ShippedResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
