/*
 * Serves a page of the instant queue through the shared queue code, from the held queue where
 * possible.
 */
#include "controllers/instant/GetInstantQueueDataCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"
#include "models/UserModel.h"
#include "services/InstantQueueService.h"

// The start index is copied out, so unlike the commands that keep the event, execute() does not
// need it alive.
GetInstantQueueDataCommand::GetInstantQueueDataCommand(const RequestDataEvent &event, Injector &injector)
    : _model(injector.get<InstantQueueModel>()),
      _service(injector.get<InstantQueueService>()),
      _settings(injector.get<UserModel>()),
      _startIndex(event.startIndex())
{
}

void GetInstantQueueDataCommand::execute()
{
    QueueCommandUtil::getData(_model, _service, _settings, _startIndex);
}
