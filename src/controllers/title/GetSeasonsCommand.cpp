/*
 * Loads a season's details by its url, taking the season from the model and ignoring the event.
 */
#include "controllers/title/GetSeasonsCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/SeasonsModel.h"
#include "models/UserModel.h"
#include "services/SeasonsService.h"

GetSeasonsCommand::GetSeasonsCommand(const RequestDataEvent &, Injector &injector)
    : _model(injector.get<SeasonsModel>()), _service(injector.get<SeasonsService>()),
      _userModel(injector.get<UserModel>())
{
}

void GetSeasonsCommand::execute()
{
    // The check must come first, as the selected season is dereferenced for its url.
    if (_model.seasonChosen())
        _service.getTitleDetailsById(_model.selectedSeason()->url, _userModel.getSeasonExpansions());
}
