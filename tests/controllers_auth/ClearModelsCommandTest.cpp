/*
 * Checks that one CLEAR_MODELS event empties what the models hold for a subscriber. The fixture
 * registers the models as singletons of one injector over a shared bus and store, and maps the
 * event to ClearModelsCommand. A test first fills models or leaves them loading, then dispatches
 * the event on the bus and reads the same singletons back through the injector. The first test
 * looks at the data and at what the store still holds; the second looks at the order, with
 * callbacks joined to RequestCanceller that note what was still set when they ran.
 */
#include "webapis/ServiceFixture.h"

#include "controllers/auth/ClearModelsCommand.h"
#include "services/RequestCanceller.h"
#include "events/SetDataEvent.h"
#include "framework/CommandMap.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/RottenTomatoesReviewsModel.h"
#include "models/AdvancedSearchModel.h"
#include "models/BrowseModel.h"
#include "models/CatalogModel.h"
#include "models/PersonModel.h"
#include "models/FilmographyModel.h"
#include "models/AtHomeModel.h"
#include "models/AuthenticationModel.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "models/RecommendationsModel.h"
#include "models/ReturnedModel.h"
#include "models/SeasonsModel.h"
#include "models/SelectedTitleModel.h"
#include "models/ShippedModel.h"
#include "models/UnavailableDiscQueueModel.h"
#include "models/UnavailableInstantQueueModel.h"
#include "models/UserModel.h"
#include "models/WatchedModel.h"
#include "webapis/vo/QueueItemVO.h"

using namespace Qt::StringLiterals;

namespace {

class ClearModels : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // The models get this same bus from the injector, so the test, the command map and the
        // models all speak over one dispatcher.
        injector.registerInstance(bus);
        // One store for all models and for the tests, kept in the fixture's directory; a check on
        // the store therefore sees what the models wrote.
        injector.registerSingleton<KeyValueStore>(
                [this](Injector &) { return std::make_unique<KeyValueStore>(u"vandry"_s, dir.path()); });
        injector.registerSingleton<UserModel>(
                [](Injector &i) { return std::make_unique<UserModel>(i.get<KeyValueStore>()); });
        injector.registerSingleton<AuthenticationModel>();
        injector.registerSingleton<RequestCanceller>();
        registerList<AtHomeModel>();
        registerList<RecommendationsModel>();
        registerList<ReturnedModel>();
        registerList<ShippedModel>();
        registerList<WatchedModel>();
        registerList<UnavailableDiscQueueModel>();
        registerList<UnavailableInstantQueueModel>();
        registerList<DiscQueueModel>();
        registerList<InstantQueueModel>();
        registerList<RottenTomatoesReviewsModel>();
        registerList<AdvancedSearchModel>();
        // Registered by hand because its constructor takes no UserModel, so registerList does not
        // fit.
        injector.registerSingleton<SeasonsModel>([this](Injector &i) {
            return std::make_unique<SeasonsModel>(i.get<EventDispatcher>(), i.get<KeyValueStore>(), clock);
        });
        // Also by hand: this one takes the AuthenticationModel where the list models take the
        // clock.
        injector.registerSingleton<SelectedTitleModel>([](Injector &i) {
            return std::make_unique<SelectedTitleModel>(i.get<EventDispatcher>(), i.get<KeyValueStore>(),
                                                        i.get<UserModel>(), i.get<AuthenticationModel>());
        });
        registerList<FilmographyModel>();
        registerList<CatalogModel>();
        registerList<PersonModel>();
        registerList<BrowseModel>();
        commands.mapEvent<ClearModelsCommand, SetDataEvent>(SetDataEvent::CLEAR_MODELS);
    }

    template<class M>
    void registerList()
    {
        // Serves any model whose constructor takes bus, store, user and clock in this order;
        // another signature fails to compile here.
        injector.registerSingleton<M>([this](Injector &i) {
            return std::make_unique<M>(i.get<EventDispatcher>(), i.get<KeyValueStore>(), i.get<UserModel>(), clock);
        });
    }
    // One page of one title, as an answer leaves it.
    template<class M>
    M &filled()
    {
        auto entry = std::make_shared<QueueItemVO>();
        entry->id() = u"https://api.test/api/users/u1/queues/disc/available/1"_s;
        entry->netflixId() = u"https://api.test/api/catalog/titles/movies/1"_s;
        entry->queuePosition() = 1;
        M &model = injector.get<M>();
        // The entry is cast to its base pointer first, because a QVariant remembers the exact type
        // put in: a shared_ptr to QueueItemVO would not read back as one to CatalogItemVO.
        model.setModel({QVariant::fromValue(std::shared_ptr<CatalogItemVO>(entry))}, 1, 0, 25);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void and
        // this one returns the model.
        EXPECT_TRUE(model.list() && !model.list()->isEmpty());
        return model;
    }
    template<class M>
    void expectCleared()
    {
        const M &model = injector.get<M>();
        // A null list and an empty one both count as cleared. The type name goes into the message
        // because every model fails on this same line.
        EXPECT_FALSE(model.list() && !model.list()->isEmpty()) << typeid(M).name();
        // Checked apart from the list, as an emptied list could still report its old count.
        EXPECT_EQ(model.total(), 0) << typeid(M).name();
    }

    // Order matters: the command map is built from the two members above it, and members are
    // destroyed in reverse, so it goes before the injector and the bus goes last.
    EventDispatcher bus;
    Injector injector;
    CommandMap commands{bus, injector};
};

// Nothing of one subscriber may show through to the next: not a list, a saved title, a queue or
// the title last opened.
TEST_F(ClearModels, DropsEveryListQueueAndTheSelectedTitleOfTheSubscriber)
{
    filled<AtHomeModel>();
    filled<RecommendationsModel>();
    filled<ReturnedModel>();
    filled<ShippedModel>();
    filled<WatchedModel>();
    filled<UnavailableDiscQueueModel>();
    filled<UnavailableInstantQueueModel>();
    // Asserted before the clearing, so that the false expected afterwards shows a change and not a
    // flag that was never set.
    ASSERT_TRUE(filled<DiscQueueModel>().entireList());
    ASSERT_TRUE(filled<InstantQueueModel>().entireList());
    auto title = std::make_shared<CatalogItemVO>();
    title->netflixId() = u"https://api.test/api/catalog/titles/movies/1"_s;
    injector.get<SelectedTitleModel>().setSelectedTitle(title);

    bus.dispatchEvent(SetDataEvent(SetDataEvent::CLEAR_MODELS));

    expectCleared<AtHomeModel>();
    expectCleared<RecommendationsModel>();
    expectCleared<ReturnedModel>();
    expectCleared<ShippedModel>();
    expectCleared<WatchedModel>();
    expectCleared<UnavailableDiscQueueModel>();
    expectCleared<UnavailableInstantQueueModel>();
    expectCleared<DiscQueueModel>();
    expectCleared<InstantQueueModel>();
    EXPECT_FALSE(injector.get<DiscQueueModel>().entireList());
    EXPECT_FALSE(injector.get<InstantQueueModel>().entireList());
    EXPECT_FALSE(injector.get<SelectedTitleModel>().catalogItem());
    // The model forgetting its title is not enough; the key must leave the store too.
    EXPECT_FALSE(injector.get<KeyValueStore>().contains(SelectedTitleModel::CATALOG_ITEM));

    // What the next start reads back is empty too.
    AtHomeModel restarted(bus, injector.get<KeyValueStore>(), injector.get<UserModel>(), clock);
    // This model was constructed directly, as the injector would only hand back the singleton
    // already cleared. It shares the store, so a list left there would show up here.
    EXPECT_FALSE(restarted.list() && !restarted.list()->isEmpty());
}

// The requests go first, so no late answer fills a cleared list; a cancelled request answers
// nothing, so the clearing ends the loading it left.
TEST_F(ClearModels, CancelsTheServicesRequestsFirstAndEndsTheirLoading)
{
    auto title = std::make_shared<CatalogItemVO>();
    title->netflixId() = u"https://api.test/api/catalog/titles/movies/1"_s;
    // Needed by the order check below: the cancel callback looks for this title.
    injector.get<SelectedTitleModel>().setSelectedTitle(title);
    AtHomeModel &atHome = injector.get<AtHomeModel>();
    DiscQueueModel &disc = injector.get<DiscQueueModel>();
    AdvancedSearchModel &advanced = injector.get<AdvancedSearchModel>();
    SeasonsModel &seasons = injector.get<SeasonsModel>();
    auto season = std::make_shared<LinkItemVO>();
    season->url = u"https://api.test/api/catalog/titles/series/9/seasons/12"_s;
    seasons.setTitle(title, season);
    // The searches are the catalog's, but a page of theirs on its way is cancelled all the same.
    CatalogModel &titleSearch = injector.get<CatalogModel>();
    PersonModel &peopleSearch = injector.get<PersonModel>();
    titleSearch.setTerm(u"harbor"_s);
    peopleSearch.setTerm(u"vale"_s);
    // The fixture maps no command to these requests, so no answer comes and each model stays
    // loading until the clearing.
    atHome.getModelData(0);
    disc.getModelData(0);
    advanced.getModelData(0);
    seasons.getModelData();
    titleSearch.getModelData(0);
    peopleSearch.getModelData(0);
    ASSERT_TRUE(atHome.loading() && disc.loading() && advanced.loading() && seasons.loading() && titleSearch.loading()
                && peopleSearch.loading());
    int cancels = 0;
    bool titleHeldAtCancel = false;
    // The membership is kept in a named local so that it lasts through the dispatch. It is
    // declared after the two variables its callback writes to, and so ends before them.
    const RequestCanceller::Membership member = injector.get<RequestCanceller>().join([&] {
        ++cancels;
        // The clearing drops the selected title, so finding it still set here proves that
        // cancelling came first.
        titleHeldAtCancel = injector.get<SelectedTitleModel>().catalogItem() != nullptr;
    });

    // A service already gone is not called; one moved keeps its place.
    auto gone = std::make_unique<RequestCanceller::Membership>(
            injector.get<RequestCanceller>().join([] { ADD_FAILURE() << "a service that is gone was called"; }));
    // Ends the membership before the dispatch; its callback reports a failure if it is called
    // after that.
    gone.reset();
    int movedCancels = 0;
    RequestCanceller::Membership moved = injector.get<RequestCanceller>().join([&] { ++movedCancels; });
    // Both objects are alive at the dispatch, yet the callback must count 1: 0 would mean the move
    // lost the place, 2 that both objects held one.
    const RequestCanceller::Membership kept = std::move(moved);

    bus.dispatchEvent(SetDataEvent(SetDataEvent::CLEAR_MODELS));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(movedCancels, 1);
    EXPECT_TRUE(titleHeldAtCancel);
    EXPECT_FALSE(atHome.loading());
    EXPECT_FALSE(disc.loading());
    EXPECT_FALSE(advanced.loading());
    EXPECT_FALSE(seasons.loading());
    EXPECT_FALSE(titleSearch.loading());
    EXPECT_FALSE(peopleSearch.loading());
}

} // namespace
