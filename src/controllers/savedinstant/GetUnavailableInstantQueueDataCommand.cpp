/*
 * Requests saved instant titles from their own service, with the start index from the event and
 * the page size from the user's settings.
 */
#include "controllers/savedinstant/GetUnavailableInstantQueueDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/UnavailableInstantQueueService.h"
#include "webapis/vo/CatalogItemVO.h"

GetUnavailableInstantQueueDataCommand::GetUnavailableInstantQueueDataCommand(const RequestDataEvent &event,
                                                                             Injector &injector)
    : _event(event), _service(injector.get<UnavailableInstantQueueService>()), _userModel(injector.get<UserModel>())
{
}

void GetUnavailableInstantQueueDataCommand::execute()
{
    // The queue-item expansion is joined by a comma to the list expansions, making one argument.
    _service.getInstantQueueItems(_event.startIndex(), _userModel.requestCount(),
                                  CatalogItemVO::EXPAND_QUEUE_ITEM + u',' + _userModel.getListExpansions());
}
