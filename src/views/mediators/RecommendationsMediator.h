/*
 * Declares a list mediator that is built from its screen and the injector.
 */
#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class RecommendationsView;

// The service's recommendations.
class RecommendationsMediator : public ReadOnlyListMediator
{
public:
    RecommendationsMediator(RecommendationsView &view, Injector &injector);
};
