/*
 * Binds the shared list logic of ListModelBase to the watched list: its store name, its request
 * event and its two change events.
 */
#include "models/WatchedModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

WatchedModel::WatchedModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock)
    : ListModelBase({u"Watched"_s, RequestDataEvent::GET_WATCHED_DATA, ModelUpdateEvent::WATCHED_MODEL_CHANGE,
                     ModelUpdateEvent::WATCHED_MODEL_LOADING_CHANGE},
                    bus, store, settings, clock)
{
}
