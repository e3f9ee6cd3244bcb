/*
 * Passes the entry of a confirmed add or move to the shared queue code, which updates the model.
 */
#include "controllers/instant/AddedQueueItemToInstantQueueCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"

AddedQueueItemToInstantQueueCommand::AddedQueueItemToInstantQueueCommand(const SetDataEvent &event, Injector &injector)
    : _model(injector.get<InstantQueueModel>()), _event(event)
{
}

void AddedQueueItemToInstantQueueCommand::execute()
{
    // An item that is not a queue entry leaves the model unchanged.
    QueueCommandUtil::added(_model, _event.catalogItem());
}
