/*
 * Sets up the shared list for returned discs with the prefix "Returned" and its three event types;
 * all paging behaviour is the base's.
 */
#include "models/ReturnedModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

ReturnedModel::ReturnedModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock)
    : ListModelBase({u"Returned"_s, RequestDataEvent::GET_RETURNED_DATA, ModelUpdateEvent::RETURNED_MODEL_CHANGE,
                     ModelUpdateEvent::RETURNED_MODEL_LOADING_CHANGE},
                    bus, store, settings, clock)
{
}
