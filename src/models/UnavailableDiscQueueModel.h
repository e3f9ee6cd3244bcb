#pragma once

#include "models/UnavailableQueueModelBase.h"

// The saved disc titles (not available yet), one page at a time.
class UnavailableDiscQueueModel : public UnavailableQueueModelBase
{
public:
    UnavailableDiscQueueModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                              const Clock &clock);
};
