/*
 * Turns a data request into a service call for shipped discs, starting at the event's index.
 */
#include "controllers/shipped/GetShippedDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/ShippedService.h"
#include "webapis/vo/CatalogItemVO.h"

GetShippedDataCommand::GetShippedDataCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<ShippedService>()), _userModel(injector.get<UserModel>())
{
}

void GetShippedDataCommand::execute()
{
    // Shipped discs use the same rental-history expansion as returned ones, followed by the list
    // expansions from the settings.
    _service.getShippedItems(_event.startIndex(), _userModel.requestCount(),
                             CatalogItemVO::EXPAND_RENTAL_HISTORY_ITEM + u',' + _userModel.getListExpansions());
}
