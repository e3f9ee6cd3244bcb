#pragma once

#include "models/ListModelBase.h"

// The discs returned, one page at a time.
class ReturnedModel : public ListModelBase
{
public:
    ReturnedModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);
};
