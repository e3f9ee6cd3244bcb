/*
 * Ties the application's events to the commands that answer them and registers the shared models
 * and services, all by type. The constructor gives three helpers straight to the injector;
 * startup() then fills the tables through the class's own mapping templates, which also record
 * what they map. From there an event's type picks the command, which is built with the event and
 * the injector and fetches the singletons it needs. The lists' round trip is a request, then a
 * response or an error, each with its own row. Singletons may be registered in any order, because
 * a factory looks up its dependencies only when it runs.
 */
#include "app/VandryContextBase.h"

#include "controllers/athome/AtHomeFaultResponseCommand.h"
#include "controllers/athome/AtHomeResponseCommand.h"
#include "controllers/athome/GetAtHomeDataCommand.h"
#include "controllers/auth/CancelSignInRequestsCommand.h"
#include "controllers/auth/ClearModelsCommand.h"
#include "controllers/browse/BrowseCategoryFaultCommand.h"
#include "controllers/browse/BrowseCategoryResponseCommand.h"
#include "controllers/browse/BrowseCategoryTitleStateResponseCommand.h"
#include "controllers/browse/GetBrowseTitleStatesCommand.h"
#include "controllers/browse/GetCategoriesCommand.h"
#include "controllers/browse/GetMainBrowseCategoriesCommand.h"
#include "controllers/browse/GetTitlesByGenreCommand.h"
#include "controllers/search/CatalogSearchFaultResponseCommand.h"
#include "controllers/search/CatalogSearchResponseCommand.h"
#include "controllers/search/GetCatalogSearchDataCommand.h"
#include "controllers/search/GetPeopleDataCommand.h"
#include "controllers/search/PersonFaultResponseCommand.h"
#include "controllers/search/PersonResponseCommand.h"
#include "controllers/auth/GetAccessTokenCommand.h"
#include "controllers/auth/GetTokenCommand.h"
#include "controllers/auth/GetUserCommand.h"
#include "controllers/auth/LogoutUserCommand.h"
#include "controllers/loading/GetFailureLoadingCommand.h"
#include "controllers/filmography/FilmographyFaultResponseCommand.h"
#include "controllers/filmography/FilmographyResponseCommand.h"
#include "controllers/filmography/FilmographyTitleStateResponseCommand.h"
#include "controllers/filmography/GetFilmographyByPersonCommand.h"
#include "controllers/filmography/GetFilmographyTitleStatesCommand.h"
#include "controllers/imdb/GetImdbCastInfoByIdCommand.h"
#include "controllers/imdb/GetImdbCastResponseCommand.h"
#include "controllers/imdb/GetImdbPicturesInfoByIdCommand.h"
#include "controllers/imdb/GetImdbPicturesResponseCommand.h"
#include "controllers/rottentomatoes/GetRottenTomatoesRatingCommand.h"
#include "controllers/rottentomatoes/GetRottenTomatoesReviewsDataCommand.h"
#include "controllers/rottentomatoes/ReviewsFaultResponseCommand.h"
#include "controllers/rottentomatoes/ReviewsResponseCommand.h"
#include "controllers/rottentomatoes/RottenTomatoesResponseCommand.h"
#include "controllers/title/GetSimilarTitlesCommand.h"
#include "controllers/title/GetTitleByIdCommand.h"
#include "controllers/title/GetTitleStateCommand.h"
#include "controllers/title/SetRatingFaultResponseCommand.h"
#include "controllers/title/SetRatingModelResponseCommand.h"
#include "controllers/title/SetRatingResponseCommand.h"
#include "controllers/title/SetSimilarsResponseCommand.h"
#include "controllers/title/SetTitleRatingCommand.h"
#include "controllers/title/SetTitleStateCommand.h"
#include "controllers/title/TitleRequestCancelledCommand.h"
#include "controllers/disc/AddToDiscQueueCommand.h"
#include "controllers/disc/AddedQueueItemToDiscQueueCommand.h"
#include "controllers/disc/ChangeTitleTypeCommand.h"
#include "controllers/disc/DiscFaultResponseCommand.h"
#include "controllers/disc/DiscResponseCommand.h"
#include "controllers/disc/GetDiscQueueDataCommand.h"
#include "controllers/disc/InitialLoadDiscQueueCommand.h"
#include "controllers/disc/RemoveFromDiscQueueCommand.h"
#include "controllers/disc/RemovedQueueItemFromDiscQueueCommand.h"
#include "controllers/disc/SetDiscQueueDirtyCommand.h"
#include "controllers/instant/AddToInstantQueueCommand.h"
#include "controllers/instant/AddedQueueItemToInstantQueueCommand.h"
#include "controllers/instant/GetInstantQueueDataCommand.h"
#include "controllers/instant/InitialLoadInstantQueueCommand.h"
#include "controllers/instant/InstantFaultResponseCommand.h"
#include "controllers/instant/InstantResponseCommand.h"
#include "controllers/instant/RemoveFromInstantQueueCommand.h"
#include "controllers/instant/RemovedQueueItemFromInstantQueueCommand.h"
#include "controllers/instant/SetInstantQueueDirtyCommand.h"
#include "controllers/recommendations/GetRecommendationsQueueCommand.h"
#include "controllers/recommendations/GetRecommendationsTitleStatesCommand.h"
#include "controllers/recommendations/RecommendationsFaultResponseCommand.h"
#include "controllers/recommendations/RecommendationsResponseCommand.h"
#include "controllers/recommendations/RecommendationsTitleStateResponseCommand.h"
#include "controllers/search/AdvancedFaultResponseCommand.h"
#include "controllers/search/AdvancedResponseCommand.h"
#include "controllers/search/GetAdvancedSearchDataCommand.h"
#include "controllers/title/GetSeasonsCommand.h"
#include "controllers/title/SetSeasonsCommand.h"
#include "controllers/title/SetSeasonsFailedCommand.h"
#include "controllers/returned/GetReturnedDataCommand.h"
#include "controllers/returned/ReturnedFaultResponseCommand.h"
#include "controllers/returned/ReturnedResponseCommand.h"
#include "controllers/saveddisc/GetUnavailableDiscQueueDataCommand.h"
#include "controllers/saveddisc/UnavailableDiscFaultResponseCommand.h"
#include "controllers/saveddisc/UnavailableDiscResponseCommand.h"
#include "controllers/savedinstant/GetUnavailableInstantQueueDataCommand.h"
#include "controllers/savedinstant/UnavailableInstantFaultResponseCommand.h"
#include "controllers/savedinstant/UnavailableInstantResponseCommand.h"
#include "controllers/shipped/GetShippedDataCommand.h"
#include "controllers/shipped/ShippedFaultResponseCommand.h"
#include "controllers/shipped/ShippedResponseCommand.h"
#include "controllers/watched/GetWatchedDataCommand.h"
#include "controllers/watched/WatchedFaultResponseCommand.h"
#include "controllers/watched/WatchedResponseCommand.h"
#include "events/RequestDataEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "models/AdvancedSearchModel.h"
#include "models/ApplicationStateModel.h"
#include "models/AtHomeModel.h"
#include "models/AuthenticationModel.h"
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
#include "models/UserModel.h"
#include "models/WatchedModel.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/WebViewSource.h"
#include "services/AdvancedSearchService.h"
#include "services/AtHomeService.h"
#include "services/AuthService.h"
#include "services/BrowseCategoryService.h"
#include "services/CatalogSearchService.h"
#include "services/DiscQueueService.h"
#include "services/FilmographyService.h"
#include "services/ImdbService.h"
#include "services/TitleService.h"
#include "services/InstantQueueService.h"
#include "services/PersonService.h"
#include "services/RecommendationsService.h"
#include "services/RequestCanceller.h"
#include "services/ReturnedService.h"
#include "services/RottenTomService.h"
#include "services/SeasonsService.h"
#include "services/ShippedService.h"
#include "services/UnavailableDiscQueueService.h"
#include "services/UnavailableInstantQueueService.h"
#include "services/WatchedService.h"
#include "utils/TransformUtil.h"
#include "views/mediators/ConfirmExitMediator.h"
#include "views/skins/Theme.h"
#include "views/windows/ConfirmExitWindow.h"

using namespace Qt::StringLiterals;

namespace {

// Factory for models whose constructor takes the dispatcher, the store, the user model and a
// clock, in that order. The lookups hand over shared instances, so the models built here work on
// one store and one user. A model with another constructor needs its own lambda, as
// SelectedTitleModel and SeasonsModel have below.
template<class M>
std::unique_ptr<M> makeListModel(Injector &injector)
{
    // Asking for UserModel may build it at this point, and that in turn asks for KeyValueStore.
    // UserModel must therefore not come to depend on a model built here, or the lookup would run
    // in a circle. The clock does not come from the injector, so registering another one there
    // would change nothing.
    return std::make_unique<M>(injector.get<EventDispatcher>(), injector.get<KeyValueStore>(), injector.get<UserModel>(),
                               Clock::system());
}

// Factory for services that need just the dispatcher and the canceller. A service that also needs
// a model cannot use it and gets a lambda in startup(), as BrowseCategoryService, TitleService and
// AdvancedSearchService do.
template<class S>
std::unique_ptr<S> makeListService(Injector &injector)
{
    // The canceller is one shared object, so the services built here are all reached by the same
    // cancel; giving a service one of its own would leave its requests out of it.
    return std::make_unique<S>(injector.get<EventDispatcher>(), injector.get<RequestCanceller>());
}

} // namespace

// These registrations call registerSingleton directly and not mapSingleton, so singletonRows()
// does not list them. Making them in the constructor has the store and the canceller ready for the
// factories that startup() maps.
VandryContextBase::VandryContextBase(QWidget *contextView, bool autoStartup)
    : Context(contextView, autoStartup)
{
    // Platform, not a table row: opened by the first model that reads it.
    injector().registerSingleton<KeyValueStore>(
            [](Injector &) { return std::make_unique<KeyValueStore>(APPLICATION_STORE); });
    // Not a table row either: the cancel that every service sending requests joins.
    injector().registerSingleton<RequestCanceller>();
    // Nor this: the web view that the start-up makes ahead of the main menu's banner.
    injector().registerSingleton<WebViewSource>([](Injector &) { return std::make_unique<WebViewSource>(); });
}

// The commands here keep the default frequency, Always, so they answer their event time after time
// and their recorded rows have once set to false. Take the type constant from the event class
// named beside it: mapCommand receives the type as a plain QString, so a constant of another class
// would still compile. The recorded rows follow the order of the calls, so moving a line changes
// what commandRows(), singletonRows() or viewRows() return.
void VandryContextBase::startup()
{
    // The account rows use two event classes: the token, user and log-out requests are
    // RequestDataEvents, while clearing the models and cancelling the sign-in requests are
    // SetDataEvents. A sender has to use the class given in the row as well as the type.
    mapCommand<GetTokenCommand, RequestDataEvent>(RequestDataEvent::GET_TOKEN);
    mapCommand<LogoutUserCommand, RequestDataEvent>(RequestDataEvent::LOGOUT_USER);
    mapCommand<GetUserCommand, RequestDataEvent>(RequestDataEvent::GET_USER);
    mapCommand<GetAccessTokenCommand, RequestDataEvent>(RequestDataEvent::GET_ACCESS_TOKEN);
    mapCommand<ClearModelsCommand, SetDataEvent>(SetDataEvent::CLEAR_MODELS);
    mapCommand<CancelSignInRequestsCommand, SetDataEvent>(SetDataEvent::CANCEL_SIGN_IN_REQUESTS);
    mapCommand<GetFailureLoadingCommand, RequestDataEvent>(RequestDataEvent::GET_FAILURE_LOADING_DATA);

    // The plain lists follow one pattern spread over three blocks: a request row here, then a
    // response row and a fault row further down. The discs at home, for example, use
    // GET_AT_HOME_DATA, AT_HOME_RESPONSE and AT_HOME_ERROR. A new list needs all three, or its
    // answer or its failure would reach no command.
    mapCommand<GetAtHomeDataCommand, RequestDataEvent>(RequestDataEvent::GET_AT_HOME_DATA);
    mapCommand<GetUnavailableDiscQueueDataCommand, RequestDataEvent>(RequestDataEvent::GET_UNAVAILABLE_DISC_QUEUE_DATA);
    mapCommand<GetUnavailableInstantQueueDataCommand, RequestDataEvent>(
            RequestDataEvent::GET_UNAVAILABLE_INSTANT_QUEUE_DATA);
    mapCommand<GetRecommendationsQueueCommand, RequestDataEvent>(RequestDataEvent::GET_RECOMMENDATIONS_DATA);
    mapCommand<GetReturnedDataCommand, RequestDataEvent>(RequestDataEvent::GET_RETURNED_DATA);
    mapCommand<GetShippedDataCommand, RequestDataEvent>(RequestDataEvent::GET_SHIPPED_DATA);
    mapCommand<GetWatchedDataCommand, RequestDataEvent>(RequestDataEvent::GET_WATCHED_DATA);
    // The title states of the recommendations are requested apart from the list itself and have
    // their own response type below, so the two answers go to different commands.
    mapCommand<GetRecommendationsTitleStatesCommand, RequestDataEvent>(
            RequestDataEvent::GET_RECOMMENDATIONS_TITLE_STATE_DATA);
    // An AT_HOME_RESPONSE builds AtHomeResponseCommand with the event, and its execute() passes
    // the results, their total, the current index and the page size to AtHomeModel::setModel().
    mapCommand<AtHomeResponseCommand, ServiceListResponse>(ServiceListResponse::AT_HOME_RESPONSE);
    mapCommand<RecommendationsResponseCommand, ServiceListResponse>(ServiceListResponse::RECOMMENDATIONS_RESPONSE);
    mapCommand<ReturnedResponseCommand, ServiceListResponse>(ServiceListResponse::RETURNED_RESPONSE);
    mapCommand<ShippedResponseCommand, ServiceListResponse>(ServiceListResponse::SHIPPED_RESPONSE);
    mapCommand<UnavailableDiscResponseCommand, ServiceListResponse>(ServiceListResponse::UNAVAILABLE_DISC_RESPONSE);
    mapCommand<UnavailableInstantResponseCommand, ServiceListResponse>(ServiceListResponse::UNAVAILABLE_INSTANT_RESPONSE);
    mapCommand<WatchedResponseCommand, ServiceListResponse>(ServiceListResponse::WATCHED_RESPONSE);
    mapCommand<RecommendationsTitleStateResponseCommand, ServiceListResponse>(
            ServiceListResponse::RECOMMENDATIONS_TITLE_STATE_RESPONSE);
    // One error type per list keeps a failure local: AT_HOME_ERROR leads to getModelFailed() on
    // AtHomeModel and touches no other model, so the remaining lists can go on loading.
    mapCommand<AtHomeFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::AT_HOME_ERROR);
    mapCommand<RecommendationsFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::RECOMMENDATIONS_ERROR);
    mapCommand<ReturnedFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::RETURNED_ERROR);
    mapCommand<ShippedFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::SHIPPED_ERROR);
    // The names are not symmetrical for the unavailable queues: their errors carry QUEUE in the
    // constant, their responses above do not.
    mapCommand<UnavailableDiscFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::UNAVAILABLE_DISC_QUEUE_ERROR);
    mapCommand<UnavailableInstantFaultResponseCommand, SystemErrorEvent>(
            SystemErrorEvent::UNAVAILABLE_INSTANT_QUEUE_ERROR);
    mapCommand<WatchedFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::WATCHED_ERROR);
    // Each queue has two requests, an initial load and a plain fetch, but a single response type
    // and a single error type. The type of an answer therefore does not tell which of the two
    // requests led to it.
    mapCommand<InitialLoadDiscQueueCommand, RequestDataEvent>(RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA);
    mapCommand<InitialLoadInstantQueueCommand, RequestDataEvent>(RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA);
    mapCommand<GetDiscQueueDataCommand, RequestDataEvent>(RequestDataEvent::GET_DISC_QUEUE_DATA);
    mapCommand<GetInstantQueueDataCommand, RequestDataEvent>(RequestDataEvent::GET_INSTANT_QUEUE_DATA);
    mapCommand<DiscResponseCommand, ServiceListResponse>(ServiceListResponse::DISC_RESPONSE);
    mapCommand<InstantResponseCommand, ServiceListResponse>(ServiceListResponse::INSTANT_RESPONSE);
    mapCommand<DiscFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::DISC_QUEUE_ERROR);
    mapCommand<InstantFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::INSTANT_QUEUE_ERROR);
    // Adding a title is split over two types for each queue. SET_TITLE_TO_DISC_QUEUE runs
    // AddToDiscQueueCommand, and ADDED_TITLE_TO_DISC_QUEUE runs AddedQueueItemToDiscQueueCommand;
    // the constants say SET where the command says Add, so look them up by row and not by name.
    mapCommand<AddToDiscQueueCommand, SetDataEvent>(SetDataEvent::SET_TITLE_TO_DISC_QUEUE);
    mapCommand<AddToInstantQueueCommand, SetDataEvent>(SetDataEvent::SET_TITLE_TO_INSTANT_QUEUE);
    mapCommand<AddedQueueItemToDiscQueueCommand, SetDataEvent>(SetDataEvent::ADDED_TITLE_TO_DISC_QUEUE);
    mapCommand<AddedQueueItemToInstantQueueCommand, SetDataEvent>(SetDataEvent::ADDED_TITLE_TO_INSTANT_QUEUE);
    // Removal has the same two halves. REMOVE and REMOVED differ by one letter in the constants,
    // and a mix-up would compile and run the wrong half.
    mapCommand<RemoveFromDiscQueueCommand, SetDataEvent>(SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE);
    mapCommand<RemoveFromInstantQueueCommand, SetDataEvent>(SetDataEvent::REMOVE_TITLE_FROM_INSTANT_QUEUE);
    mapCommand<RemovedQueueItemFromDiscQueueCommand, SetDataEvent>(SetDataEvent::REMOVED_TITLE_FROM_DISC_QUEUE);
    mapCommand<RemovedQueueItemFromInstantQueueCommand, SetDataEvent>(SetDataEvent::REMOVED_TITLE_FROM_INSTANT_QUEUE);
    // The dirty mark has one type per queue, so either queue can be marked without the other.
    mapCommand<SetDiscQueueDirtyCommand, SetDataEvent>(SetDataEvent::SET_DISC_QUEUE_DIRTY);
    mapCommand<SetInstantQueueDirtyCommand, SetDataEvent>(SetDataEvent::SET_INSTANT_QUEUE_DIRTY);
    // Unlike the rows above it, this one has no disc and instant pair: a single command takes the
    // event.
    mapCommand<ChangeTitleTypeCommand, SetDataEvent>(SetDataEvent::CHANGE_TITLE_TYPE);

    // Three different requests share the browse area. GET_BROWSE_DATA is the one for the titles of
    // a genre; the main categories and the category list have types of their own.
    mapCommand<GetMainBrowseCategoriesCommand, RequestDataEvent>(RequestDataEvent::GET_MAIN_BROWSE_DATA);
    mapCommand<GetCategoriesCommand, RequestDataEvent>(RequestDataEvent::GET_BROWSE_CATEGORIES_DATA);
    mapCommand<GetTitlesByGenreCommand, RequestDataEvent>(RequestDataEvent::GET_BROWSE_DATA);
    mapCommand<GetBrowseTitleStatesCommand, RequestDataEvent>(RequestDataEvent::GET_BROWSE_TITLE_STATE_DATA);
    mapCommand<BrowseCategoryResponseCommand, ServiceListResponse>(ServiceListResponse::BROWSE_RESPONSE);
    mapCommand<BrowseCategoryTitleStateResponseCommand, ServiceListResponse>(
            ServiceListResponse::BROWSE_TITLE_STATE_RESPONSE);
    // The fault type breaks with the BROWSE prefix of the responses: a sender that reports a
    // failure here has to use TITLES_BY_CATEGORY_ERROR.
    mapCommand<BrowseCategoryFaultCommand, SystemErrorEvent>(SystemErrorEvent::TITLES_BY_CATEGORY_ERROR);

    // The catalogue, people and advanced searches each have a request, a response and a fault row,
    // so one can fail without ending another. The constants vary within a set: the catalogue fails
    // with SEARCH_ERROR, and people answer with PERSON_RESPONSE but fail with PEOPLE_ERROR.
    mapCommand<GetCatalogSearchDataCommand, RequestDataEvent>(RequestDataEvent::GET_CATALOG_DATA);
    mapCommand<CatalogSearchResponseCommand, ServiceListResponse>(ServiceListResponse::CATALOG_SEARCH_RESPONSE);
    mapCommand<CatalogSearchFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::SEARCH_ERROR);
    mapCommand<GetPeopleDataCommand, RequestDataEvent>(RequestDataEvent::GET_PEOPLE_DATA);
    mapCommand<PersonResponseCommand, ServiceListResponse>(ServiceListResponse::PERSON_RESPONSE);
    mapCommand<PersonFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::PEOPLE_ERROR);
    mapCommand<GetAdvancedSearchDataCommand, RequestDataEvent>(RequestDataEvent::GET_ADVANCED_SEARCH_DATA);
    mapCommand<AdvancedResponseCommand, ServiceListResponse>(ServiceListResponse::ADVANCED_RESPONSE);
    mapCommand<AdvancedFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::ADVANCED_SEARCH_ERROR);
    // Both outcomes of the seasons request are SetDataEvents, not a ServiceListResponse and a
    // SystemErrorEvent as for the lists.
    mapCommand<GetSeasonsCommand, RequestDataEvent>(RequestDataEvent::GET_SEASONS_DATA);
    mapCommand<SetSeasonsCommand, SetDataEvent>(SetDataEvent::SET_SEASONS_COMPLETE);
    mapCommand<SetSeasonsFailedCommand, SetDataEvent>(SetDataEvent::SET_SEASONS_FAILED);
    // The selected title and the filmography.
    mapCommand<GetTitleByIdCommand, RequestDataEvent>(RequestDataEvent::GET_TITLE_DATA);
    // The similar titles are answered by a ServiceListResponse, SIMILARS_RESPONSE, mapped a few
    // rows below among the rating and state changes.
    mapCommand<GetSimilarTitlesCommand, RequestDataEvent>(RequestDataEvent::GET_TITLE_SIMILAR_DATA);
    mapCommand<GetTitleStateCommand, RequestDataEvent>(RequestDataEvent::GET_TITLE_STATE_DATA);
    // A rating change has one starting type and three follow-ups: the model's completion, the
    // completion of the rating and its failure. All four are SetDataEvents, so only the type tells
    // them apart.
    mapCommand<SetTitleRatingCommand, SetDataEvent>(SetDataEvent::SET_TITLE_RATING);
    mapCommand<SetRatingModelResponseCommand, SetDataEvent>(SetDataEvent::SET_RATING_MODEL_COMPLETE);
    mapCommand<SetRatingResponseCommand, SetDataEvent>(SetDataEvent::SET_RATING_COMPLETE);
    mapCommand<SetRatingFaultResponseCommand, SetDataEvent>(SetDataEvent::SET_RATING_FAILED);
    mapCommand<SetTitleStateCommand, SetDataEvent>(SetDataEvent::SET_TITLE_STATE);
    mapCommand<SetSimilarsResponseCommand, ServiceListResponse>(ServiceListResponse::SIMILARS_RESPONSE);
    mapCommand<TitleRequestCancelledCommand, SetDataEvent>(SetDataEvent::TITLE_REQUEST_CANCELLED);
    mapCommand<GetFilmographyByPersonCommand, RequestDataEvent>(RequestDataEvent::GET_FILMOGRAPHY_DATA);
    mapCommand<FilmographyResponseCommand, ServiceListResponse>(ServiceListResponse::FILMOGRAPHY_RESPONSE);
    mapCommand<FilmographyFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::FILMOGRAPHY_ERROR);
    // As with browsing and the recommendations, the title states are a second request with a
    // response type of their own, kept apart from the filmography's.
    mapCommand<GetFilmographyTitleStatesCommand, RequestDataEvent>(RequestDataEvent::GET_FILMOGRAPHY_TITLE_STATE_DATA);
    mapCommand<FilmographyTitleStateResponseCommand, ServiceListResponse>(
            ServiceListResponse::FILMOGRAPHY_TITLE_STATE_RESPONSE);

    // A row without a factory, like this one, leaves the building of the object to the injector.
    mapSingleton<AuthenticationModel>();
    // The function is passed on here, not called. That is why these rows can stand ahead of the
    // one for UserModel, which makeListModel asks for: the lookup happens when the factory runs.
    // The type is named twice and has to be the same in both places.
    mapSingleton<BrowseModel>(makeListModel<BrowseModel>);
    mapSingleton<AtHomeModel>(makeListModel<AtHomeModel>);
    mapSingleton<CatalogModel>(makeListModel<CatalogModel>);
    mapSingleton<DiscQueueModel>(makeListModel<DiscQueueModel>);
    mapSingleton<InstantQueueModel>(makeListModel<InstantQueueModel>);
    mapSingleton<UnavailableDiscQueueModel>(makeListModel<UnavailableDiscQueueModel>);
    mapSingleton<UnavailableInstantQueueModel>(makeListModel<UnavailableInstantQueueModel>);
    mapSingleton<RecommendationsModel>(makeListModel<RecommendationsModel>);
    mapSingleton<PersonModel>(makeListModel<PersonModel>);
    mapSingleton<ReturnedModel>(makeListModel<ReturnedModel>);
    mapSingleton<ShippedModel>(makeListModel<ShippedModel>);
    mapSingleton<WatchedModel>(makeListModel<WatchedModel>);
    // This constructor takes the authentication model where the list models take a clock, so
    // makeListModel does not fit.
    mapSingleton<SelectedTitleModel>([](Injector &injector) {
        return std::make_unique<SelectedTitleModel>(injector.get<EventDispatcher>(), injector.get<KeyValueStore>(),
                                                    injector.get<UserModel>(), injector.get<AuthenticationModel>());
    });
    mapSingleton<FilmographyModel>(makeListModel<FilmographyModel>);
    mapSingleton<AdvancedSearchModel>(makeListModel<AdvancedSearchModel>);
    // The seasons do not depend on the user: the model gets the store and the clock, but no
    // UserModel.
    mapSingleton<SeasonsModel>([](Injector &injector) {
        return std::make_unique<SeasonsModel>(injector.get<EventDispatcher>(), injector.get<KeyValueStore>(),
                                              Clock::system());
    });
    mapSingleton<RottenTomatoesReviewsModel>(makeListModel<RottenTomatoesReviewsModel>);
    // Needs the store alone, not even the dispatcher, which keeps it at the bottom of the
    // dependencies: the models above can ask for it without a circle.
    mapSingleton<UserModel>([](Injector &injector) { return std::make_unique<UserModel>(injector.get<KeyValueStore>()); });
    mapSingleton<ApplicationStateModel>();
    mapSingleton<AuthService>();
    mapSingleton<AtHomeService>(makeListService<AtHomeService>);
    // Building this service also builds BrowseModel if nobody has asked for it yet, and through it
    // the store and the user model. It is the same instance that the commands get from the
    // injector.
    mapSingleton<BrowseCategoryService>([](Injector &injector) {
        return std::make_unique<BrowseCategoryService>(injector.get<EventDispatcher>(), injector.get<BrowseModel>(),
                                                       injector.get<RequestCanceller>());
    });
    mapSingleton<CatalogSearchService>(makeListService<CatalogSearchService>);
    // The two queue services are registered without a factory, while the services for the
    // unavailable queues below go through makeListService.
    mapSingleton<DiscQueueService>();
    mapSingleton<InstantQueueService>();
    mapSingleton<UnavailableDiscQueueService>(makeListService<UnavailableDiscQueueService>);
    mapSingleton<UnavailableInstantQueueService>(makeListService<UnavailableInstantQueueService>);
    mapSingleton<ReturnedService>(makeListService<ReturnedService>);
    mapSingleton<ShippedService>(makeListService<ShippedService>);
    mapSingleton<WatchedService>(makeListService<WatchedService>);
    // Takes the one shared SelectedTitleModel, so the service and the commands work on the same
    // selected title.
    mapSingleton<TitleService>([](Injector &injector) {
        return std::make_unique<TitleService>(injector.get<EventDispatcher>(), injector.get<SelectedTitleModel>(),
                                              injector.get<RequestCanceller>());
    });
    mapSingleton<RecommendationsService>(makeListService<RecommendationsService>);
    mapSingleton<PersonService>(makeListService<PersonService>);
    mapSingleton<FilmographyService>(makeListService<FilmographyService>);
    // The model comes last here, after the canceller, whereas BrowseCategoryService and
    // TitleService take their model in the middle. Keep to each constructor's own order when
    // copying a lambda.
    mapSingleton<AdvancedSearchService>([](Injector &injector) {
        return std::make_unique<AdvancedSearchService>(injector.get<EventDispatcher>(), injector.get<RequestCanceller>(),
                                                       injector.get<AdvancedSearchModel>());
    });
    mapSingleton<SeasonsService>(makeListService<SeasonsService>);

    // The review site and the film database: a title's match, its critic reviews, cast and pictures.
    mapCommand<GetRottenTomatoesRatingCommand, RequestDataEvent>(RequestDataEvent::GET_ROTTEN_TOMATOES_RATING_DATA);
    // The rating's answer is a SetDataEvent, while the reviews below use a ServiceListResponse for
    // success and a SystemErrorEvent for failure.
    mapCommand<RottenTomatoesResponseCommand, SetDataEvent>(SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE);
    mapCommand<GetRottenTomatoesReviewsDataCommand, RequestDataEvent>(
            RequestDataEvent::GET_ROTTEN_TOMATOES_REVIEWS_DATA);
    mapCommand<ReviewsResponseCommand, ServiceListResponse>(ServiceListResponse::REVIEWS_RESPONSE);
    mapCommand<ReviewsFaultResponseCommand, SystemErrorEvent>(SystemErrorEvent::REVIEWS_ERROR);
    mapCommand<GetImdbCastInfoByIdCommand, RequestDataEvent>(RequestDataEvent::GET_CAST_IMDB_DATA);
    mapCommand<GetImdbPicturesInfoByIdCommand, RequestDataEvent>(RequestDataEvent::GET_PICTURE_IMDB_DATA);
    // Cast and pictures come from separate requests and have separate response types, so either
    // may arrive first.
    mapCommand<GetImdbCastResponseCommand, ServiceListResponse>(ServiceListResponse::IMDB_CAST_RESPONSE);
    mapCommand<GetImdbPicturesResponseCommand, ServiceListResponse>(ServiceListResponse::IMDB_PICTURES_RESPONSE);
    // The icons are an extra constructor argument, hence the lambda. The good picture comes first
    // and the bad one second; both are paths, so swapping them would compile and show the wrong
    // icon. They are looked up when the service is built, not while the row is mapped.
    mapSingleton<RottenTomService>([](Injector &injector) {
        return std::make_unique<RottenTomService>(
                injector.get<EventDispatcher>(), injector.get<RequestCanceller>(),
                TransformUtil::CriticIcons{Theme::picturePath(u"criticGood"_s), Theme::picturePath(u"criticBad"_s)});
    });
    mapSingleton<ImdbService>(makeListService<ImdbService>);

    // Comes last, so the shared commands and singletons are already mapped when a mediator can
    // first be made from this row.
    mapView<ConfirmExitWindow, ConfirmExitMediator>();
}
