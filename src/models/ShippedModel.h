#pragma once

#include "models/ListModelBase.h"

// The discs shipped, one page at a time.
class ShippedModel : public ListModelBase
{
public:
    ShippedModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);
};
