/*
 * Turns a data request into a service call for returned discs, taking the start from the event and
 * the page size from the user's settings.
 */
#include "controllers/returned/GetReturnedDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/ReturnedService.h"
#include "webapis/vo/CatalogItemVO.h"

GetReturnedDataCommand::GetReturnedDataCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<ReturnedService>()), _userModel(injector.get<UserModel>())
{
}

void GetReturnedDataCommand::execute()
{
    // The rental-history expansion goes first, then the list expansions from the settings,
    // comma-separated.
    _service.getReturnedItems(_event.startIndex(), _userModel.requestCount(),
                              CatalogItemVO::EXPAND_RENTAL_HISTORY_ITEM + u',' + _userModel.getListExpansions());
}
