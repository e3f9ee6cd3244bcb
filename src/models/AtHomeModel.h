#pragma once

#include "models/ListModelBase.h"

// The discs at home, one page at a time.
class AtHomeModel : public ListModelBase
{
public:
    AtHomeModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);
};
