/*
 * Runs the shared helper's initial load on the disc queue's model and service. Unlike a page
 * request it passes no start index or settings, so the event is ignored.
 */
#include "controllers/disc/InitialLoadDiscQueueCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"
#include "services/DiscQueueService.h"

InitialLoadDiscQueueCommand::InitialLoadDiscQueueCommand(const RequestDataEvent &, Injector &injector)
    : _model(injector.get<DiscQueueModel>()), _service(injector.get<DiscQueueService>())
{
}

void InitialLoadDiscQueueCommand::execute()
{
    QueueCommandUtil::initialLoad(_model, _service);
}
