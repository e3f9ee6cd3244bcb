#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class UnavailableInstantQueueView;

// The titles saved in the instant queue until they become available.
class UnavailableInstantQueueMediator : public ReadOnlyListMediator
{
public:
    UnavailableInstantQueueMediator(UnavailableInstantQueueView &view, Injector &injector);
};
