/*
 * Works out the position and the expansions for a disc add, then leaves the posting to the shared
 * queue helper.
 */
#include "controllers/disc/AddToDiscQueueCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"
#include "models/UserModel.h"
#include "services/DiscQueueService.h"

AddToDiscQueueCommand::AddToDiscQueueCommand(const SetDataEvent &event, Injector &injector)
    : _model(injector.get<DiscQueueModel>()),
      _service(injector.get<DiscQueueService>()),
      _settings(injector.get<UserModel>()),
      _event(event)
{
}

void AddToDiscQueueCommand::execute()
{
    // An event without a value gives -1, so a title with no stated position goes to the bottom.
    const int position = _event.value().isValid() ? _event.value().toInt() : -1;
    const QString expansions = QueueCommandUtil::discPostExpansions(_settings);
    QueueCommandUtil::add(_model, _service, _event.catalogItem(), position, expansions);
}
