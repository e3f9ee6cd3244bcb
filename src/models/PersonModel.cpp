/*
 * Sets up the shared search list for people: the store prefix "People" and the request, change and
 * loading event types, with paging left to the base.
 */
#include "models/PersonModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

PersonModel::PersonModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock)
    : SearchListModelBase({u"People"_s, RequestDataEvent::GET_PEOPLE_DATA, ModelUpdateEvent::PEOPLE_MODEL_CHANGE,
                           ModelUpdateEvent::PEOPLE_MODEL_LOADING_CHANGE},
                          bus, store, settings, clock)
{
}
