/*
 * Configures the shared base for saved instant titles, with its own name and events and no
 * behaviour of its own.
 */
#include "models/UnavailableInstantQueueModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

// The braced values go by position, so the change event must stay ahead of the loading-change
// event.
UnavailableInstantQueueModel::UnavailableInstantQueueModel(EventDispatcher &bus, KeyValueStore &store,
                                                           const UserModel &settings, const Clock &clock)
    : UnavailableQueueModelBase({u"UnavailableInstantQueue"_s, RequestDataEvent::GET_UNAVAILABLE_INSTANT_QUEUE_DATA,
                                 ModelUpdateEvent::UNAVAILABLE_INSTANT_QUEUE_MODEL_CHANGE,
                                 ModelUpdateEvent::UNAVAILABLE_INSTANT_QUEUE_MODEL_LOADING_CHANGE},
                                bus, store, settings, clock)
{
}
