/*
 * Starts the instant queue afresh through the shared queue code, using neither the held list nor a
 * fetch already under way.
 */
#include "controllers/instant/InitialLoadInstantQueueCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"
#include "services/InstantQueueService.h"

// The event carries nothing needed here, so it is not kept.
InitialLoadInstantQueueCommand::InitialLoadInstantQueueCommand(const RequestDataEvent &, Injector &injector)
    : _model(injector.get<InstantQueueModel>()), _service(injector.get<InstantQueueService>())
{
}

void InitialLoadInstantQueueCommand::execute()
{
    QueueCommandUtil::initialLoad(_model, _service);
}
