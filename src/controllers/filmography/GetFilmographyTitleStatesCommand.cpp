/*
 * Reads the rows the filmography model holds at the time it runs and requests their title states
 * from the service.
 */
#include "controllers/filmography/GetFilmographyTitleStatesCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/FilmographyModel.h"
#include "services/FilmographyService.h"

GetFilmographyTitleStatesCommand::GetFilmographyTitleStatesCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<FilmographyService>()), _model(injector.get<FilmographyModel>())
{
}

void GetFilmographyTitleStatesCommand::execute()
{
    // Without a list the service is still called, with an empty one.
    _service.getFilmographyTitleStates(_model.list().value_or(QVariantList()));
}
