/*
 * Adds only a constructor; the behaviour comes from the base class.
 */
#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class AtHomeView;

// The discs at home.
class AtHomeMediator : public ReadOnlyListMediator
{
public:
    AtHomeMediator(AtHomeView &view, Injector &injector);
};
