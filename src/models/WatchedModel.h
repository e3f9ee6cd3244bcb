#pragma once

#include "models/ListModelBase.h"

// The titles watched, one page at a time.
class WatchedModel : public ListModelBase
{
public:
    WatchedModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);
};
