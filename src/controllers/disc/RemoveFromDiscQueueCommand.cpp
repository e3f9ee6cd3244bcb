/*
 * Delegates the removal to the shared queue helper, giving it the disc queue, the selected title
 * and the event's item.
 */
#include "controllers/disc/RemoveFromDiscQueueCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "services/DiscQueueService.h"
#include "webapis/services/QueueService.h"

RemoveFromDiscQueueCommand::RemoveFromDiscQueueCommand(const SetDataEvent &event, Injector &injector)
    : _model(injector.get<DiscQueueModel>()),
      _service(injector.get<DiscQueueService>()),
      _selectedTitle(injector.get<SelectedTitleModel>()),
      _event(event)
{
}

void RemoveFromDiscQueueCommand::execute()
{
    // The function passed last ties the shared helper to the disc queue's ids.
    QueueCommandUtil::remove(_model, _service, _selectedTitle, _event.catalogItem(), &QueueService::getDvdQueueId);
}
