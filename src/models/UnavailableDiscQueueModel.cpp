/*
 * Configures the shared base for saved disc titles, adding no behaviour of its own; paging and
 * lookup are inherited.
 */
#include "models/UnavailableDiscQueueModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

// The braced values go by position: name, request event, change event, loading-change event.
UnavailableDiscQueueModel::UnavailableDiscQueueModel(EventDispatcher &bus, KeyValueStore &store,
                                                     const UserModel &settings, const Clock &clock)
    : UnavailableQueueModelBase({u"UnavailableDiscQueue"_s, RequestDataEvent::GET_UNAVAILABLE_DISC_QUEUE_DATA,
                                 ModelUpdateEvent::UNAVAILABLE_DISC_QUEUE_MODEL_CHANGE,
                                 ModelUpdateEvent::UNAVAILABLE_DISC_QUEUE_MODEL_LOADING_CHANGE},
                                bus, store, settings, clock)
{
}
