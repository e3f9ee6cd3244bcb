/*
 * Feeds the title states that came back from the service into the filmography model.
 */
#include "controllers/filmography/FilmographyTitleStateResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/FilmographyModel.h"

// The event is held by reference and must still be alive when execute() runs.
FilmographyTitleStateResponseCommand::FilmographyTitleStateResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<FilmographyModel>())
{
}

void FilmographyTitleStateResponseCommand::execute()
{
    _model.setModelWithTitleStates(_event.results());
}
