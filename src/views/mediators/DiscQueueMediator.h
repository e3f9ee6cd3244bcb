/*
 * Gives the shared list queue mediator a constructor for disc queues.
 */
#pragma once

#include "views/mediators/ListQueueMediatorBase.h"

class DiscQueueView;

// The disc queue screen.
class DiscQueueMediator : public ListQueueMediatorBase
{
public:
    DiscQueueMediator(DiscQueueView &view, Injector &injector);
};
