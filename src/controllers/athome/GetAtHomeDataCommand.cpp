/*
 * Turns a page request into one service call: the start index comes from the event, the page
 * length from the user settings, and the settings' list expansions follow the at-home one after a
 * comma.
 */
#include "controllers/athome/GetAtHomeDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/AtHomeService.h"
#include "webapis/vo/CatalogItemVO.h"

GetAtHomeDataCommand::GetAtHomeDataCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<AtHomeService>()), _userModel(injector.get<UserModel>())
{
}

void GetAtHomeDataCommand::execute()
{
    _service.getAtHomeItems(_event.startIndex(), _userModel.requestCount(),
                            CatalogItemVO::EXPAND_AT_HOME_ITEM + u',' + _userModel.getListExpansions());
}
