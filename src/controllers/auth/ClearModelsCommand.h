#pragma once

#include "framework/Command.h"

class AtHomeModel;
class DiscQueueModel;
class Injector;
class InstantQueueModel;
class RecommendationsModel;
class ReturnedModel;
class SelectedTitleModel;
class SetDataEvent;
class ShippedModel;
class UnavailableDiscQueueModel;
class UnavailableInstantQueueModel;
class WatchedModel;

// Drops everything held in memory for one subscriber, when another signs in or on logout: first
// every request of the sign-in (CancelSignInRequestsCommand), then the seven lists, the two queues and the
// selected title. The emptied pages are written to the store. The advanced search and a season's
// discs are the catalog's, not the subscriber's: only their loading ends with their requests.
class ClearModelsCommand : public Command
{
public:
    ClearModelsCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    Injector &_injector;
    AtHomeModel &_atHomeModel;
    RecommendationsModel &_recommendationsModel;
    ReturnedModel &_returnedModel;
    ShippedModel &_shippedModel;
    WatchedModel &_watchedModel;
    UnavailableDiscQueueModel &_unavailableDiscQueueModel;
    UnavailableInstantQueueModel &_unavailableInstantQueueModel;
    DiscQueueModel &_discQueueModel;
    InstantQueueModel &_instantQueueModel;
    SelectedTitleModel &_selectedTitleModel;
};
