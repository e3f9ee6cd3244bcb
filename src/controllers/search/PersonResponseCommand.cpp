/*
 * Moves a people search answer into the person model, the rows and their paging figures in a
 * single call.
 */
#include "controllers/search/PersonResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/PersonModel.h"

PersonResponseCommand::PersonResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<PersonModel>())
{
}

void PersonResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
