/*
 * Connects the shared removal code to the instant queue's model and service.
 */
#include "controllers/instant/RemoveFromInstantQueueCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "services/InstantQueueService.h"
#include "webapis/services/QueueService.h"

RemoveFromInstantQueueCommand::RemoveFromInstantQueueCommand(const SetDataEvent &event, Injector &injector)
    : _model(injector.get<InstantQueueModel>()),
      _service(injector.get<InstantQueueService>()),
      _selectedTitle(injector.get<SelectedTitleModel>()),
      _event(event)
{
}

void RemoveFromInstantQueueCommand::execute()
{
    // The function passed last supplies the title's own instant queue id; it is called only when
    // the model holds no entry for the title.
    QueueCommandUtil::remove(_model, _service, _selectedTitle, _event.catalogItem(), &QueueService::getInstantQueueId);
}
