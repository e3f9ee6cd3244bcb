/*
 * Hands the model and the event's catalog item to the shared queue helper, which applies the
 * change; no service is called from here.
 */
#include "controllers/disc/AddedQueueItemToDiscQueueCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"

AddedQueueItemToDiscQueueCommand::AddedQueueItemToDiscQueueCommand(const SetDataEvent &event, Injector &injector)
    : _model(injector.get<DiscQueueModel>()), _event(event)
{
}

void AddedQueueItemToDiscQueueCommand::execute()
{
    QueueCommandUtil::added(_model, _event.catalogItem());
}
