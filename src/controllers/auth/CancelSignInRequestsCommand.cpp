/*
 * Cancels the outstanding service requests first, then walks the models and ends the loading of
 * those that still report it. The work sits in a static function that needs only the injector, so
 * ClearModelsCommand can run the same steps without an event, and execute() merely forwards to it.
 */
#include "controllers/auth/CancelSignInRequestsCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/AdvancedSearchModel.h"
#include "models/AtHomeModel.h"
#include "models/BrowseModel.h"
#include "models/CatalogModel.h"
#include "models/DiscQueueModel.h"
#include "models/FilmographyModel.h"
#include "models/InstantQueueModel.h"
#include "models/PersonModel.h"
#include "models/RecommendationsModel.h"
#include "models/ReturnedModel.h"
#include "models/RottenTomatoesReviewsModel.h"
#include "models/SeasonsModel.h"
#include "models/SelectedTitleModel.h"
#include "models/ShippedModel.h"
#include "models/UnavailableDiscQueueModel.h"
#include "models/UnavailableInstantQueueModel.h"
#include "models/WatchedModel.h"
#include "services/RequestCanceller.h"

#include <initializer_list>

CancelSignInRequestsCommand::CancelSignInRequestsCommand(const SetDataEvent &, Injector &injector) : _injector(injector) { }

void CancelSignInRequestsCommand::execute()
{
    cancel(_injector);
}

void CancelSignInRequestsCommand::cancel(Injector &injector)
{
    // The calls are dropped before the models are touched, so a model's loading ends only once its
    // request is already cancelled.
    injector.get<RequestCanceller>().cancelAll();
    for (IListModel *model : std::initializer_list<IListModel *>{
                 &injector.get<AtHomeModel>(), &injector.get<RecommendationsModel>(), &injector.get<ReturnedModel>(),
                 &injector.get<ShippedModel>(), &injector.get<WatchedModel>(),
                 &injector.get<UnavailableDiscQueueModel>(), &injector.get<UnavailableInstantQueueModel>(),
                 &injector.get<DiscQueueModel>(), &injector.get<InstantQueueModel>(),
                 &injector.get<AdvancedSearchModel>(), &injector.get<FilmographyModel>(),
                 &injector.get<RottenTomatoesReviewsModel>(), &injector.get<CatalogModel>(),
                 &injector.get<PersonModel>(), &injector.get<BrowseModel>()}) {
        // An idle model is skipped, so it is not told of a failure when nothing was being loaded.
        if (model->loading())
            model->getModelFailed();
    }
    // Gets the same check as the models in the loop, but outside its list of IListModel pointers.
    SeasonsModel &seasons = injector.get<SeasonsModel>();
    if (seasons.loading())
        seasons.getModelFailed();
    // Called without a loading check, unlike the models above.
    injector.get<SelectedTitleModel>().requestsDropped();
}
