/*
 * Builds the filmography request from the person carried by the event and the expansions wanted
 * with the rows.
 */
#include "controllers/filmography/GetFilmographyByPersonCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/FilmographyService.h"
#include "webapis/vo/PersonVO.h"

GetFilmographyByPersonCommand::GetFilmographyByPersonCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<FilmographyService>()), _settings(injector.get<UserModel>())
{
}

// The term has to hold a shared PersonVO pointer, as a variant of another type yields a null one.
void GetFilmographyByPersonCommand::execute()
{
    // The whole filmography is one page: the start index goes nowhere.
    _service.getFilmographyByPerson(_event.term().value<std::shared_ptr<PersonVO>>(),
                                    CatalogItemVO::EXPAND_FILMOGRAPHY_ITEM + u',' + _settings.getListExpansions());
}
