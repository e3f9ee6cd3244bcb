/*
 * Only configures QueueModelBase: the constructor hands over the key prefix, the request, change
 * and loading types, and a separate dirty event type. The behaviour itself is inherited.
 */
#include "models/DiscQueueModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

DiscQueueModel::DiscQueueModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                               const Clock &clock)
    : QueueModelBase({u"DiscQueue"_s, RequestDataEvent::GET_DISC_QUEUE_DATA, ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE,
                      ModelUpdateEvent::DISC_QUEUE_MODEL_LOADING_CHANGE},
                     ModelUpdateEvent::DISC_QUEUE_DIRTY, bus, store, settings, clock)
{
}
