#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class UnavailableDiscQueueView;

// The titles saved in the disc queue until they become available.
class UnavailableDiscQueueMediator : public ReadOnlyListMediator
{
public:
    UnavailableDiscQueueMediator(UnavailableDiscQueueView &view, Injector &injector);
};
