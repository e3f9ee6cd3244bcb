/*
 * Drops an entry from the disc queue model by its queue id. The id travels as text in the event's
 * value, not in its catalog item, and the model is called directly.
 */
#include "controllers/disc/RemovedQueueItemFromDiscQueueCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"

RemovedQueueItemFromDiscQueueCommand::RemovedQueueItemFromDiscQueueCommand(const SetDataEvent &event,
                                                                           Injector &injector)
    : _model(injector.get<DiscQueueModel>()), _event(event)
{
}

void RemovedQueueItemFromDiscQueueCommand::execute()
{
    _model.removeQueueItemByQueueId(_event.value().toString());
}
