#pragma once

#include "framework/Command.h"

class AtHomeModel;
class DiscQueueModel;
class FilmographyModel;
class FilmographyService;
class Injector;
class InstantQueueModel;
class RecommendationsModel;
class ReturnedModel;
class SelectedTitleModel;
class SetDataEvent;
class TitleService;
class ShippedModel;
class UnavailableDiscQueueModel;
class UnavailableInstantQueueModel;
class WatchedModel;

// Drops everything held in memory for one subscriber, when another signs in or on logout: the
// seven lists, the two queues and the selected title. The emptied pages are written to the store.
// The title and filmography requests still out are cancelled, so no answer for the last
// subscriber arrives after.
class ClearModelsCommand : public Command
{
public:
    ClearModelsCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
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
    FilmographyModel &_filmographyModel;
    TitleService &_titleService;
    FilmographyService &_filmographyService;
};
