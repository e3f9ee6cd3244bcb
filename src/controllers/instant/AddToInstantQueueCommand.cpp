/*
 * Works out the position and expansions for a title and leaves the posting to the shared queue
 * code.
 */
#include "controllers/instant/AddToInstantQueueCommand.h"

#include "controllers/queues/QueueCommandUtil.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"
#include "models/UserModel.h"
#include "services/InstantQueueService.h"

AddToInstantQueueCommand::AddToInstantQueueCommand(const SetDataEvent &event, Injector &injector)
    : _model(injector.get<InstantQueueModel>()),
      _service(injector.get<InstantQueueService>()),
      _settings(injector.get<UserModel>()),
      _event(event)
{
}

void AddToInstantQueueCommand::execute()
{
    // An event without a value means the bottom: -1 goes on to add(), which turns it into 13 when
    // twelve titles are held.
    const int position = _event.value().isValid() ? _event.value().toInt() : -1;
    const QString expansions = QueueCommandUtil::instantPostExpansions(_settings);
    QueueCommandUtil::add(_model, _service, _event.catalogItem(), position, expansions);
}
