/*
 * Declares a list mediator that adds only a constructor to its base.
 */
#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class ReturnedView;

// The discs returned.
class ReturnedMediator : public ReadOnlyListMediator
{
public:
    ReturnedMediator(ReturnedView &view, Injector &injector);
};
