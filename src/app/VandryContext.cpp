/*
 * Wires the application together when its context starts: events are tied to the commands that
 * answer them, and view classes to their mediators. The order in startup() carries the logic. Both
 * sets of mappings must stand before completion is announced, because that announcement sets the
 * first command going. From then on control passes through the events and views mapped here.
 */
#include "app/VandryContext.h"

#include "controllers/app/StartupCommand.h"
#include "controllers/auth/LoadingCompleteCommand.h"
#include "controllers/auth/NeedsLoginCommand.h"
#include "events/ModelUpdateEvent.h"
#include "app/Vandry.h"
#include "framework/ContextEvent.h"
#include "views/mediators/ApplicationMediator.h"
#include "views/LoadingView.h"
#include "views/mediators/LoadingMediator.h"
#include "views/LoginView.h"
#include "views/mediators/LoginMediator.h"
#include "views/MainMenuView.h"
#include "views/mediators/MainMenuMediator.h"
#include "views/CreditsView.h"
#include "views/mediators/CreditsMediator.h"
#include "views/ListMainMenuView.h"
#include "views/mediators/ListMainMenuMediator.h"
#include "views/AtHomeView.h"
#include "views/mediators/AtHomeMediator.h"
#include "views/DiscQueueView.h"
#include "views/mediators/DiscQueueMediator.h"
#include "views/InstantQueueView.h"
#include "views/mediators/InstantQueueMediator.h"
#include "views/UnavailableDiscQueueView.h"
#include "views/mediators/UnavailableDiscQueueMediator.h"
#include "views/UnavailableInstantQueueView.h"
#include "views/mediators/UnavailableInstantQueueMediator.h"
#include "views/RecommendationsView.h"
#include "views/mediators/RecommendationsMediator.h"
#include "views/ReturnedView.h"
#include "views/mediators/ReturnedMediator.h"
#include "views/ShippedView.h"
#include "views/mediators/ShippedMediator.h"
#include "views/WatchedView.h"
#include "views/mediators/WatchedMediator.h"
#include "views/BrowseCategoryView.h"
#include "views/mediators/BrowseCategoryMediator.h"
#include "views/TitlesByCategoryView.h"
#include "views/mediators/TitlesByCategoryMediator.h"
#include "views/SearchView.h"
#include "views/mediators/SearchMediator.h"
#include "views/PeopleSearchView.h"
#include "views/mediators/PeopleSearchMediator.h"

void VandryContext::startup()
{
    VandryContextBase::startup();
    mapStartupCommands();
    mapViews();
    // Has to stay last. Announced before mapStartupCommands(), it would find no StartupCommand
    // waiting; announced before mapViews(), it would run that command without the navigators.
    dispatchStartupComplete();
}

void VandryContext::mapStartupCommands()
{
    // Once limits the command to the first STARTUP_COMPLETE, so a repeated event does not run the
    // startup work again. The two mappings below are made without that flag.
    mapCommand<StartupCommand, ContextEvent>(ContextEvent::STARTUP_COMPLETE, CommandMap::Once);
    // The second template argument is the class of the event, and has to match the class that the
    // constant belongs to.
    mapCommand<LoadingCompleteCommand, ModelUpdateEvent>(ModelUpdateEvent::LOADING_COMPLETE);
    mapCommand<NeedsLoginCommand, ModelUpdateEvent>(ModelUpdateEvent::NEEDS_LOGIN);
}

void VandryContext::mapViews()
{
    // First: its mediator is made at once and builds the navigators the other screens go into.
    mapView<Vandry, ApplicationMediator>();
    // The screens from here on are paired by type only, and no screen is created in this method. A
    // new screen needs its own line here, and both its headers above, to be given its mediator.
    mapView<AtHomeView, AtHomeMediator>();
    mapView<CreditsView, CreditsMediator>();
    mapView<DiscQueueView, DiscQueueMediator>();
    mapView<InstantQueueView, InstantQueueMediator>();
    mapView<UnavailableDiscQueueView, UnavailableDiscQueueMediator>();
    mapView<UnavailableInstantQueueView, UnavailableInstantQueueMediator>();
    mapView<LoadingView, LoadingMediator>();
    mapView<LoginView, LoginMediator>();
    mapView<MainMenuView, MainMenuMediator>();
    mapView<ListMainMenuView, ListMainMenuMediator>();
    mapView<RecommendationsView, RecommendationsMediator>();
    mapView<ReturnedView, ReturnedMediator>();
    mapView<SearchView, SearchMediator>();
    mapView<ShippedView, ShippedMediator>();
    mapView<WatchedView, WatchedMediator>();
    mapView<BrowseCategoryView, BrowseCategoryMediator>();
    mapView<TitlesByCategoryView, TitlesByCategoryMediator>();
    mapView<PeopleSearchView, PeopleSearchMediator>();
}
