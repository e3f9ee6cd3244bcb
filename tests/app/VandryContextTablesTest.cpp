/*
 * Compares the tables a started VandryContext reports with a complete copy of the wiring written
 * out here. The copy comes in three lists: event types with their commands, singletons, and views
 * with their mediators. notYetBuilt() names rows the context may still lack; the first test checks
 * that set against the lists, and the second subtracts it from them before comparing. The last
 * test leaves the tables and asks the injector for real objects. A change to the context's wiring
 * therefore needs the same change here, and a new or removed row also changes the count in the
 * first test.
 */
#include "app/VandryContext.h"
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/ContextEvent.h"
#include "models/ApplicationStateModel.h"
#include "models/UserModel.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

using CommandRow = VandryContextBase::CommandRow;
using ViewRow = VandryContextBase::ViewRow;

namespace {

// The complete wiring of the application.
const QList<CommandRow> &allCommandRows()
{
    // Each row gives the event type, the command class, the event class and whether the row goes
    // after its first run. Only the STARTUP_COMPLETE row has that flag set. The list is built on
    // the first call, when a test is already running, so the event type constants it copies have
    // been initialised by then, whatever source defines them.
    static const QList<CommandRow> rows = {
        // RequestDataEvent
        {RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA, u"InitialLoadDiscQueueCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA, u"InitialLoadInstantQueueCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_AT_HOME_DATA, u"GetAtHomeDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_CATALOG_DATA, u"GetCatalogSearchDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_DISC_QUEUE_DATA, u"GetDiscQueueDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_INSTANT_QUEUE_DATA, u"GetInstantQueueDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_UNAVAILABLE_DISC_QUEUE_DATA, u"GetUnavailableDiscQueueDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_UNAVAILABLE_INSTANT_QUEUE_DATA, u"GetUnavailableInstantQueueDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_RECOMMENDATIONS_DATA, u"GetRecommendationsQueueCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_RETURNED_DATA, u"GetReturnedDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_SHIPPED_DATA, u"GetShippedDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_WATCHED_DATA, u"GetWatchedDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_PEOPLE_DATA, u"GetPeopleDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_FILMOGRAPHY_DATA, u"GetFilmographyByPersonCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_ADVANCED_SEARCH_DATA, u"GetAdvancedSearchDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_SEASONS_DATA, u"GetSeasonsCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_TITLE_DATA, u"GetTitleByIdCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_TITLE_SIMILAR_DATA, u"GetSimilarTitlesCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_TITLE_STATE_DATA, u"GetTitleStateCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_FILMOGRAPHY_TITLE_STATE_DATA, u"GetFilmographyTitleStatesCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_RECOMMENDATIONS_TITLE_STATE_DATA, u"GetRecommendationsTitleStatesCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_BROWSE_TITLE_STATE_DATA, u"GetBrowseTitleStatesCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_ROTTEN_TOMATOES_RATING_DATA, u"GetRottenTomatoesRatingCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_ROTTEN_TOMATOES_REVIEWS_DATA, u"GetRottenTomatoesReviewsDataCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_BROWSE_CATEGORIES_DATA, u"GetCategoriesCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_BROWSE_DATA, u"GetTitlesByGenreCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_MAIN_BROWSE_DATA, u"GetMainBrowseCategoriesCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_TOKEN, u"GetTokenCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::LOGOUT_USER, u"LogoutUserCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_USER, u"GetUserCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_ACCESS_TOKEN, u"GetAccessTokenCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_FAILURE_LOADING_DATA, u"GetFailureLoadingCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_CAST_IMDB_DATA, u"GetImdbCastInfoByIdCommand"_s, u"RequestDataEvent"_s, false},
        {RequestDataEvent::GET_PICTURE_IMDB_DATA, u"GetImdbPicturesInfoByIdCommand"_s, u"RequestDataEvent"_s, false},
        // SetDataEvent
        {SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE, u"RottenTomatoesResponseCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::CLEAR_MODELS, u"ClearModelsCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::CANCEL_SIGN_IN_REQUESTS, u"CancelSignInRequestsCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_TITLE_RATING, u"SetTitleRatingCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::CHANGE_TITLE_TYPE, u"ChangeTitleTypeCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_TITLE_TO_INSTANT_QUEUE, u"AddToInstantQueueCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::ADDED_TITLE_TO_INSTANT_QUEUE, u"AddedQueueItemToInstantQueueCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::REMOVED_TITLE_FROM_INSTANT_QUEUE, u"RemovedQueueItemFromInstantQueueCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_INSTANT_QUEUE_DIRTY, u"SetInstantQueueDirtyCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::REMOVE_TITLE_FROM_INSTANT_QUEUE, u"RemoveFromInstantQueueCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE, u"RemoveFromDiscQueueCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_TITLE_TO_DISC_QUEUE, u"AddToDiscQueueCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_DISC_QUEUE_DIRTY, u"SetDiscQueueDirtyCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::ADDED_TITLE_TO_DISC_QUEUE, u"AddedQueueItemToDiscQueueCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::REMOVED_TITLE_FROM_DISC_QUEUE, u"RemovedQueueItemFromDiscQueueCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_TITLE_STATE, u"SetTitleStateCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_RATING_MODEL_COMPLETE, u"SetRatingModelResponseCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_RATING_COMPLETE, u"SetRatingResponseCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_RATING_FAILED, u"SetRatingFaultResponseCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::TITLE_REQUEST_CANCELLED, u"TitleRequestCancelledCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_SEASONS_COMPLETE, u"SetSeasonsCommand"_s, u"SetDataEvent"_s, false},
        {SetDataEvent::SET_SEASONS_FAILED, u"SetSeasonsFailedCommand"_s, u"SetDataEvent"_s, false},
        // ServiceListResponse
        {ServiceListResponse::REVIEWS_RESPONSE, u"ReviewsResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::ADVANCED_RESPONSE, u"AdvancedResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::AT_HOME_RESPONSE, u"AtHomeResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::BROWSE_RESPONSE, u"BrowseCategoryResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::CATALOG_SEARCH_RESPONSE, u"CatalogSearchResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::DISC_RESPONSE, u"DiscResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::FILMOGRAPHY_RESPONSE, u"FilmographyResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::INSTANT_RESPONSE, u"InstantResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::PERSON_RESPONSE, u"PersonResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::RECOMMENDATIONS_RESPONSE, u"RecommendationsResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::RETURNED_RESPONSE, u"ReturnedResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::SHIPPED_RESPONSE, u"ShippedResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::UNAVAILABLE_DISC_RESPONSE, u"UnavailableDiscResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::UNAVAILABLE_INSTANT_RESPONSE, u"UnavailableInstantResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::WATCHED_RESPONSE, u"WatchedResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::SIMILARS_RESPONSE, u"SetSimilarsResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::RECOMMENDATIONS_TITLE_STATE_RESPONSE, u"RecommendationsTitleStateResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::FILMOGRAPHY_TITLE_STATE_RESPONSE, u"FilmographyTitleStateResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::BROWSE_TITLE_STATE_RESPONSE, u"BrowseCategoryTitleStateResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::IMDB_CAST_RESPONSE, u"GetImdbCastResponseCommand"_s, u"ServiceListResponse"_s, false},
        {ServiceListResponse::IMDB_PICTURES_RESPONSE, u"GetImdbPicturesResponseCommand"_s, u"ServiceListResponse"_s, false},
        // SystemErrorEvent
        {SystemErrorEvent::ADVANCED_SEARCH_ERROR, u"AdvancedFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::AT_HOME_ERROR, u"AtHomeFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::TITLES_BY_CATEGORY_ERROR, u"BrowseCategoryFaultCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::SEARCH_ERROR, u"CatalogSearchFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::DISC_QUEUE_ERROR, u"DiscFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::FILMOGRAPHY_ERROR, u"FilmographyFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::INSTANT_QUEUE_ERROR, u"InstantFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::PEOPLE_ERROR, u"PersonFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::RECOMMENDATIONS_ERROR, u"RecommendationsFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::REVIEWS_ERROR, u"ReviewsFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::RETURNED_ERROR, u"ReturnedFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::SHIPPED_ERROR, u"ShippedFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::UNAVAILABLE_DISC_QUEUE_ERROR, u"UnavailableDiscFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::UNAVAILABLE_INSTANT_QUEUE_ERROR, u"UnavailableInstantFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        {SystemErrorEvent::WATCHED_ERROR, u"WatchedFaultResponseCommand"_s, u"SystemErrorEvent"_s, false},
        // start-up
        {ContextEvent::STARTUP_COMPLETE, u"StartupCommand"_s, u"ContextEvent"_s, true},
        {ModelUpdateEvent::LOADING_COMPLETE, u"LoadingCompleteCommand"_s, u"ModelUpdateEvent"_s, false},
        {ModelUpdateEvent::NEEDS_LOGIN, u"NeedsLoginCommand"_s, u"ModelUpdateEvent"_s, false},
    };
    return rows;
}

// In the order of registration: the models, then the services.
const QStringList &allSingletons()
{
    // 20 models, then 19 services. The position counts here: the second test compares this list
    // with the context's as a whole, so a singleton registered in another place fails even when
    // every name is present.
    static const QStringList names = {
        u"AuthenticationModel"_s, u"BrowseModel"_s, u"AtHomeModel"_s, u"CatalogModel"_s, u"DiscQueueModel"_s,
        u"InstantQueueModel"_s, u"UnavailableDiscQueueModel"_s, u"UnavailableInstantQueueModel"_s,
        u"RecommendationsModel"_s, u"PersonModel"_s, u"ReturnedModel"_s, u"ShippedModel"_s, u"WatchedModel"_s,
        u"SelectedTitleModel"_s, u"FilmographyModel"_s, u"AdvancedSearchModel"_s, u"SeasonsModel"_s,
        u"RottenTomatoesReviewsModel"_s, u"UserModel"_s, u"ApplicationStateModel"_s,
        u"AuthService"_s, u"AtHomeService"_s, u"BrowseCategoryService"_s, u"CatalogSearchService"_s,
        u"DiscQueueService"_s, u"InstantQueueService"_s, u"UnavailableDiscQueueService"_s,
        u"UnavailableInstantQueueService"_s, u"ReturnedService"_s, u"ShippedService"_s, u"WatchedService"_s,
        u"TitleService"_s, u"RecommendationsService"_s, u"PersonService"_s, u"FilmographyService"_s,
        u"AdvancedSearchService"_s, u"SeasonsService"_s, u"RottenTomService"_s, u"ImdbService"_s,
    };
    return names;
}

// In the order of mapping: the exit window's, then the application's own, then the screens.
const QList<ViewRow> &allViewRows()
{
    // Each row pairs a view class with its mediator class. These rows are compared position by
    // position, so a new screen goes at the same place here as in the context's mapping.
    static const QList<ViewRow> rows = {
        {u"ConfirmExitWindow"_s, u"ConfirmExitMediator"_s},
        {u"Vandry"_s, u"ApplicationMediator"_s},
        {u"AtHomeView"_s, u"AtHomeMediator"_s},
        {u"CatalogItemView"_s, u"CatalogItemMediator"_s},
        {u"CreditsView"_s, u"CreditsMediator"_s},
        {u"DiscQueueView"_s, u"DiscQueueMediator"_s},
        {u"InstantQueueView"_s, u"InstantQueueMediator"_s},
        {u"UnavailableDiscQueueView"_s, u"UnavailableDiscQueueMediator"_s},
        {u"UnavailableInstantQueueView"_s, u"UnavailableInstantQueueMediator"_s},
        {u"LoadingView"_s, u"LoadingMediator"_s},
        {u"LoginView"_s, u"LoginMediator"_s},
        {u"MainMenuView"_s, u"MainMenuMediator"_s},
        {u"ListMainMenuView"_s, u"ListMainMenuMediator"_s},
        {u"RecommendationsView"_s, u"RecommendationsMediator"_s},
        {u"ReturnedView"_s, u"ReturnedMediator"_s},
        {u"SearchView"_s, u"SearchMediator"_s},
        {u"ShippedView"_s, u"ShippedMediator"_s},
        {u"WatchedView"_s, u"WatchedMediator"_s},
        {u"BrowseCategoryView"_s, u"BrowseCategoryMediator"_s},
        {u"TitlesByCategoryView"_s, u"TitlesByCategoryMediator"_s},
        {u"PeopleSearchView"_s, u"PeopleSearchMediator"_s},
        {u"FilmographyView"_s, u"FilmographyMediator"_s},
    };
    return rows;
}

// Rows whose classes do not exist yet, by the name of the missing class: the command, the
// singleton, or the mediator. The context leaves them out. This set may only shrink: whoever builds
// one of these classes adds its row to the context, takes its name out of here and lowers the
// bound below.
constexpr qsizetype NotYetBuiltAtMost = 0;
const QSet<QString> &notYetBuilt()
{
    // While this is empty the second test leaves no row out, so the context has to hold the full
    // wiring. A name added here without raising the bound fails the first test.
    static const QSet<QString> names = {};
    return names;
}

// A started context without a root view: its tables, nothing on screen.
struct StartedContext
{
    // Members are initialised before the constructor's body runs, so the context is complete here
    // although it is declared below.
    StartedContext() { context.start(); }
    // Without a root view there is nothing whose showing could start the context, which is why the
    // constructor calls start() itself.
    VandryContext context{nullptr, false};
};

class VandryContextTables : public ::testing::Test
{
protected:
    // Runs once, before the first test makes a context. From then on QStandardPaths hands out test
    // locations instead of the user's own, which matters because the last test clears the
    // application store.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
};

} // namespace

// Tests the expectations themselves and makes no context. It collects every class name that may
// stand in notYetBuilt() and checks that the names are unique, that the set holds no stranger, and
// that it stays within its bound.
TEST_F(VandryContextTables, NotYetBuiltRowsAreRowsOfTheWiringAndOnlyShrink)
{
    // One set for all three kinds, because notYetBuilt() does not say whether a name is a command,
    // a singleton or a mediator.
    QSet<QString> known;
    for (const CommandRow &row : allCommandRows())
        known.insert(row.command);
    for (const QString &name : allSingletons())
        known.insert(name);
    // The mediator's name and not the view's, as that is the name the second test looks up when it
    // filters the view rows.
    for (const ViewRow &row : allViewRows())
        known.insert(row.mediator);
    // 95 commands, 39 singletons and 22 mediators make 156 names. A set keeps a repeated name
    // once, so a command entered in two rows would give 155 and fail here. The check is fatal
    // because the lookups below mean little with a damaged list. Adding or removing a row means
    // changing the matching number.
    ASSERT_EQ(known.size(), 95 + 39 + 22) << "class names are unique";

    // A misspelt name would match no row in the second test and so excuse nothing there; here it
    // is reported by name.
    for (const QString &name : notYetBuilt())
        EXPECT_TRUE(known.contains(name)) << name.toStdString() << " is not a row of the wiring";
    // With the bound at 0, a single name in the set is already too many.
    EXPECT_LE(notYetBuilt().size(), NotYetBuiltAtMost) << "rows leave this set, none joins it";
}

// Builds the expected rows for each of the three tables by leaving out the names in notYetBuilt(),
// then compares them with what the context reports. Both directions are covered: a row the context
// lacks and a row it has in excess each change the size. The checks are not fatal, so one run
// shows the differences in all three tables.
TEST_F(VandryContextTables, ContextHoldsEveryBuiltRowAndNothingElse)
{
    // Started before its tables are read, and kept in a local so that the reference below stays
    // valid to the end of the test.
    StartedContext started;
    const VandryContext &context = started.context;

    // The order of command rows has no effect; their types are unique.
    QList<CommandRow> expectedCommands;
    // Command rows are filtered by the command's name, so a missing command class takes its whole
    // row with it.
    for (const CommandRow &row : allCommandRows())
        if (!notYetBuilt().contains(row.command))
            expectedCommands << row;
    // A copy, since sorting must not disturb the context's own table.
    QList<CommandRow> actualCommands = context.commandRows();
    // The type alone is enough as a sort key: with unique types the sorted order is fixed, and
    // equal tables line up index by index.
    const auto byType = [](const CommandRow &a, const CommandRow &b) { return a.type < b.type; };
    std::sort(expectedCommands.begin(), expectedCommands.end(), byType);
    std::sort(actualCommands.begin(), actualCommands.end(), byType);
    // Not fatal, so that the loop below still runs and helps to find the row that is missing or
    // extra.
    EXPECT_EQ(actualCommands.size(), expectedCommands.size());
    // Stops at the shorter list, because at() must not be called past the end. If the context
    // lacks one row, the pairs before it still match and those from its place on are shifted, so
    // the first failure reported points to the gap.
    for (qsizetype i = 0; i < std::min(actualCommands.size(), expectedCommands.size()); ++i) {
        const CommandRow &a = actualCommands.at(i), &e = expectedCommands.at(i);
        // Compares whole rows, so a wrong command, event class or once flag fails even when the
        // type is right. The message spells out both rows field by field to make the difference
        // readable.
        EXPECT_EQ(a, e) << "context: " << a.type.toStdString() << " " << a.command.toStdString() << " "
                        << a.event.toStdString() << " once " << a.once << "\nwanted: " << e.type.toStdString()
                        << " " << e.command.toStdString() << " " << e.event.toStdString() << " once " << e.once;
    }

    // Filtered in list order and left unsorted, unlike the commands, because the order of
    // registration is part of what is checked.
    QStringList expectedSingletons;
    for (const QString &name : allSingletons())
        if (!notYetBuilt().contains(name))
            expectedSingletons << name;
    // One comparison covers the number, the names and their order.
    EXPECT_EQ(context.singletonRows(), expectedSingletons);

    QList<ViewRow> expectedViews;
    // Filtered by the mediator, the class whose absence keeps a view row out of the context.
    for (const ViewRow &row : allViewRows())
        if (!notYetBuilt().contains(row.mediator))
            expectedViews << row;
    // Reported separately, because the loop below ends with the shorter list and would not notice
    // extra rows at the end of the longer one.
    EXPECT_EQ(context.viewRows().size(), expectedViews.size());
    // No sorting here: the same rows in another order fail. The index in the message leads to the
    // place in allViewRows().
    for (qsizetype i = 0; i < std::min(context.viewRows().size(), expectedViews.size()); ++i)
        EXPECT_EQ(context.viewRows().at(i), expectedViews.at(i)) << "view row " << i;
}

// The rows' factories really make what they name, over the application store.
TEST_F(VandryContextTables, BuiltSingletonsAreMadeOnFirstUse)
{
    // A context of its own, so no singleton made by another test's context can be handed out here.
    StartedContext started;
    Injector &injector = started.context.injector();
    // Emptied before either model is asked for, so that values kept in the store by an earlier run
    // cannot stand in for the starting values expected below.
    injector.get<KeyValueStore>().clear();
    // The first request for this model in the test; 25 is the count it has to report over an empty
    // store.
    EXPECT_EQ(injector.get<UserModel>().requestCount(), 25);
    // Compares addresses, not contents: two requests must give the very same object, otherwise
    // classes that share a model through the injector would each see their own state.
    EXPECT_EQ(&injector.get<UserModel>(), &injector.get<UserModel>());
    // A second model from another row, so the check does not rest on a single factory.
    EXPECT_EQ(injector.get<ApplicationStateModel>().currentVerticalScrollPosition(), 0);
}
