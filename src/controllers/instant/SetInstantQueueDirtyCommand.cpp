/*
 * Flags the instant queue as changed and lets the shared queue code decide whether the selected
 * title is to be marked.
 */
#include "controllers/instant/SetInstantQueueDirtyCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "webapis/vo/QueueItemVO.h"

SetInstantQueueDirtyCommand::SetInstantQueueDirtyCommand(const SetDataEvent &event, Injector &injector)
    : _model(injector.get<InstantQueueModel>()), _selectedTitle(injector.get<SelectedTitleModel>()), _event(event)
{
}

void SetInstantQueueDirtyCommand::execute()
{
    // Capturing this is enough because setDirty() calls the function before it returns and does
    // not keep it.
    const auto markQueued = [this](const std::shared_ptr<QueueItemVO> &entry) { _selectedTitle.setInInstantQueue(entry); };
    QueueCommandUtil::setDirty(_model, _selectedTitle, _event.catalogItem(), markQueued);
}
