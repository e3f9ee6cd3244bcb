/*
 * Declares a list mediator, configured entirely through its base's constructor.
 */
#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class ShippedView;

// The discs shipped.
class ShippedMediator : public ReadOnlyListMediator
{
public:
    ShippedMediator(ShippedView &view, Injector &injector);
};
