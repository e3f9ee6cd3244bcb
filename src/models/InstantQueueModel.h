#pragma once

#include "models/QueueModelBase.h"

// The available instant queue, held whole.
class InstantQueueModel : public QueueModelBase
{
public:
    InstantQueueModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);
};
