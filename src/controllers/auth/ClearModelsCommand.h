#pragma once

#include "framework/Command.h"

class AtHomeModel;
class DiscQueueModel;
class Injector;
class InstantQueueModel;
class RecommendationsModel;
class RequestCanceller;
class ReturnedModel;
class SelectedTitleModel;
class SetDataEvent;
class ShippedModel;
class UnavailableDiscQueueModel;
class UnavailableInstantQueueModel;
class WatchedModel;

// Drops everything held in memory for one subscriber, when another signs in or on logout: first
// every request of the application services, then the seven lists, the two queues and the
// selected title. The emptied pages are written to the store.
class ClearModelsCommand : public Command
{
public:
    ClearModelsCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    RequestCanceller &_requestCanceller;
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
