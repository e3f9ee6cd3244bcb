#pragma once

#include "models/UnavailableQueueModelBase.h"

// The saved instant titles (not available yet), one page at a time.
class UnavailableInstantQueueModel : public UnavailableQueueModelBase
{
public:
    UnavailableInstantQueueModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                                 const Clock &clock);
};
