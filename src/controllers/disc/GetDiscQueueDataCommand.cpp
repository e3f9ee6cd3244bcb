/*
 * Gives the shared queue helper the disc queue's model and service, the settings and the start
 * index. The index is copied at construction, so the event is not needed by the time execute()
 * runs.
 */
#include "controllers/disc/GetDiscQueueDataCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"
#include "models/UserModel.h"
#include "services/DiscQueueService.h"

GetDiscQueueDataCommand::GetDiscQueueDataCommand(const RequestDataEvent &event, Injector &injector)
    : _model(injector.get<DiscQueueModel>()),
      _service(injector.get<DiscQueueService>()),
      _settings(injector.get<UserModel>()),
      _startIndex(event.startIndex())
{
}

void GetDiscQueueDataCommand::execute()
{
    QueueCommandUtil::getData(_model, _service, _settings, _startIndex);
}
