/*
 * Requests saved disc titles from the service, combining the event's start index with the page
 * size and expansions of the user's settings.
 */
#include "controllers/saveddisc/GetUnavailableDiscQueueDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/UnavailableDiscQueueService.h"
#include "webapis/vo/CatalogItemVO.h"

GetUnavailableDiscQueueDataCommand::GetUnavailableDiscQueueDataCommand(const RequestDataEvent &event,
                                                                       Injector &injector)
    : _event(event), _service(injector.get<UnavailableDiscQueueService>()), _userModel(injector.get<UserModel>())
{
}

void GetUnavailableDiscQueueDataCommand::execute()
{
    // The settings are read when the command runs, so a changed page size applies from the next
    // request on.
    _service.getDiscQueueItems(_event.startIndex(), _userModel.requestCount(),
                               CatalogItemVO::EXPAND_QUEUE_ITEM + u',' + _userModel.getListExpansions());
}
