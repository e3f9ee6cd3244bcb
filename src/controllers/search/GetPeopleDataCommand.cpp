/*
 * Sends a people search to the person service, which takes the name first, then the start index
 * and page size, and no expansions.
 */
#include "controllers/search/GetPeopleDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/PersonService.h"

GetPeopleDataCommand::GetPeopleDataCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<PersonService>()), _userModel(injector.get<UserModel>())
{
}

void GetPeopleDataCommand::execute()
{
    _service.getPeopleByName(_event.term().toString(), _event.startIndex(), _userModel.requestCount());
}
