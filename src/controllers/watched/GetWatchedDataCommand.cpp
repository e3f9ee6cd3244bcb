/*
 * Joins the event's start index with the page size and list expansions of the user model into one
 * request.
 */
#include "controllers/watched/GetWatchedDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/WatchedService.h"
#include "webapis/vo/CatalogItemVO.h"

GetWatchedDataCommand::GetWatchedDataCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<WatchedService>()), _userModel(injector.get<UserModel>())
{
}

void GetWatchedDataCommand::execute()
{
    // The expansions form one comma-separated string, with the rental history item ahead of the
    // user model's own.
    _service.getWatchedItems(_event.startIndex(), _userModel.requestCount(),
                             CatalogItemVO::EXPAND_RENTAL_HISTORY_ITEM + u',' + _userModel.getListExpansions());
}
