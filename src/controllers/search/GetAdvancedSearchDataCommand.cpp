/*
 * Sends the advanced search to its service, with the event's term passed on as text.
 */
#include "controllers/search/GetAdvancedSearchDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/AdvancedSearchService.h"

GetAdvancedSearchDataCommand::GetAdvancedSearchDataCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<AdvancedSearchService>()), _userModel(injector.get<UserModel>())
{
}

void GetAdvancedSearchDataCommand::execute()
{
    // This search takes the OData expansions of the settings, not the list expansions other list
    // requests use.
    _service.getAdvancedSearchItems(_event.startIndex(), _userModel.requestCount(), _userModel.getOdataExpansions(),
                                    _event.term().toString());
}
