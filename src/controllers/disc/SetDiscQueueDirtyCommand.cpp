/*
 * Passes the disc queue, the selected title and the edited item to the shared queue helper, along
 * with a callback for marking the title.
 */
#include "controllers/disc/SetDiscQueueDirtyCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "webapis/vo/QueueItemVO.h"

SetDiscQueueDirtyCommand::SetDiscQueueDirtyCommand(const SetDataEvent &event, Injector &injector)
    : _model(injector.get<DiscQueueModel>()), _selectedTitle(injector.get<SelectedTitleModel>()), _event(event)
{
}

void SetDiscQueueDirtyCommand::execute()
{
    // The callback captures this, so it must not be called after the command is gone.
    const auto markQueued = [this](const std::shared_ptr<QueueItemVO> &entry) { _selectedTitle.setInDiscQueue(entry); };
    QueueCommandUtil::setDirty(_model, _selectedTitle, _event.catalogItem(), markQueued);
}
