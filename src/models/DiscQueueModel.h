#pragma once

#include "models/QueueModelBase.h"

// The available disc queue, held whole.
class DiscQueueModel : public QueueModelBase
{
public:
    DiscQueueModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);
};
