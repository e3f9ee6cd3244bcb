/*
 * Only configures QueueModelBase with the instant queue's key prefix and event types. The prefix
 * begins the list's store keys, so changing it would leave a page stored earlier unread.
 */
#include "models/InstantQueueModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

InstantQueueModel::InstantQueueModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                                     const Clock &clock)
    : QueueModelBase({u"InstantQueue"_s, RequestDataEvent::GET_INSTANT_QUEUE_DATA,
                      ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE,
                      ModelUpdateEvent::INSTANT_QUEUE_MODEL_LOADING_CHANGE},
                     ModelUpdateEvent::INSTANT_QUEUE_DIRTY, bus, store, settings, clock)
{
}
