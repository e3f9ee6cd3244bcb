/*
 * Declares a list mediator that leaves registration and event handling to its base.
 */
#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class WatchedView;

// The titles watched.
class WatchedMediator : public ReadOnlyListMediator
{
public:
    WatchedMediator(WatchedView &view, Injector &injector);
};
