/*
 * Configures the shared list base for shipped discs by handing it a name, a request event and two
 * update events, adding no behaviour of its own.
 */
#include "models/ShippedModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

ShippedModel::ShippedModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock)
    : ListModelBase({u"Shipped"_s, RequestDataEvent::GET_SHIPPED_DATA, ModelUpdateEvent::SHIPPED_MODEL_CHANGE,
                     ModelUpdateEvent::SHIPPED_MODEL_LOADING_CHANGE},
                    bus, store, settings, clock)
{
}
