/*
 * Has no logic of its own: it hands ListModelBase the name, the data request and the two notices
 * that set this list apart.
 */
#include "models/AtHomeModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

AtHomeModel::AtHomeModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock)
    : ListModelBase({u"AtHome"_s, RequestDataEvent::GET_AT_HOME_DATA, ModelUpdateEvent::AT_HOME_MODEL_CHANGE,
                     ModelUpdateEvent::AT_HOME_MODEL_LOADING_CHANGE},
                    bus, store, settings, clock)
{
}
