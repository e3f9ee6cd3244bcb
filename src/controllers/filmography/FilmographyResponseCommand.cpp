/*
 * Stores the rows of a response in the filmography model along with their paging figures.
 */
#include "controllers/filmography/FilmographyResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/FilmographyModel.h"

FilmographyResponseCommand::FilmographyResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<FilmographyModel>())
{
}

void FilmographyResponseCommand::execute()
{
    // The term is passed as text; the paging figures come unchanged from the response.
    _model.setModelForPerson(_event.term().toString(), _event.results(), _event.numberOfResults(),
                             _event.currentIndex(), _event.resultsPerPage());
}
