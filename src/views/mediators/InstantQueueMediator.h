/*
 * Gives the shared list queue mediator a constructor for the instant queue.
 */
#pragma once

#include "views/mediators/ListQueueMediatorBase.h"

class InstantQueueView;

// The instant queue screen.
class InstantQueueMediator : public ListQueueMediatorBase
{
public:
    InstantQueueMediator(InstantQueueView &view, Injector &injector);
};
