/*
 * Sends the queue entry, the format as text and the fetch expansions to the disc queue service; no
 * model is touched here.
 */
#include "controllers/disc/ChangeTitleTypeCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/DiscQueueService.h"
#include "webapis/vo/QueueItemVO.h"

ChangeTitleTypeCommand::ChangeTitleTypeCommand(const SetDataEvent &event, Injector &injector)
    : _service(injector.get<DiscQueueService>()), _settings(injector.get<UserModel>()), _event(event)
{
}

void ChangeTitleTypeCommand::execute()
{
    // The cast yields null when the catalog item is absent or is not a queue entry.
    _service.setTitleToType(std::dynamic_pointer_cast<QueueItemVO>(_event.catalogItem()), _event.value().toString(),
                            QueueCommandUtil::fetchExpansions(_settings));
}
