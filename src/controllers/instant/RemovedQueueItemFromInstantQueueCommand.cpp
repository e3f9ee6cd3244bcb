/*
 * Takes a removed entry out of the held instant queue once the removal is confirmed.
 */
#include "controllers/instant/RemovedQueueItemFromInstantQueueCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"

RemovedQueueItemFromInstantQueueCommand::RemovedQueueItemFromInstantQueueCommand(const SetDataEvent &event,
                                                                                 Injector &injector)
    : _model(injector.get<InstantQueueModel>()), _event(event)
{
}

void RemovedQueueItemFromInstantQueueCommand::execute()
{
    // The event's value is the id of the queue entry, not the title's id.
    _model.removeQueueItemByQueueId(_event.value().toString());
}
