/*
 * Checks which queue buttons and captions a SelectedTitleModel offers, which events it sends and
 * what it keeps in its store. make() puts a subscriber record into the store, builds the models on
 * top of it and then subscribes the fixture, which keeps a copy of each event it hears in order.
 * The tests hand titles, states and answers straight to the model and read its getters or the
 * recorded events. Calling make() again on the same directory stands for the next start of the
 * application, so whatever the new model holds was read from storage.
 */
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/AuthenticationModel.h"
#include "models/SelectedTitleModel.h"
#include "models/UserModel.h"
#include "platform/KeyValueStore.h"
#include "reviewsapi/vos/MovieVO.h"
#include "webapis/vo/NetflixUser.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

// Marked inline because SeasonsModelTest.cpp defines the same function; linking both into one
// program would otherwise give a duplicate definition.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The defaults describe a subscriber with DVD and streaming rights and three discs, which is what
// an empty {} in the button table stands for.
struct Rights
{
    bool dvd = true;
    bool bluray = false;
    bool instant = true;
    int maxDiscs = 3;
};

std::shared_ptr<FormatAvailabilityVO> format(const QString &label)
{
    auto entry = std::make_shared<FormatAvailabilityVO>();
    entry->label = label;
    return entry;
}

std::shared_ptr<LinkItemVO> link(const QString &title)
{
    auto entry = std::make_shared<LinkItemVO>();
    entry->title = title;
    entry->url = u"https://api.test/api/"_s + title;
    return entry;
}

// One argument sets both flags, so an entry is for disc or for instant, never both or neither.
std::shared_ptr<TitleStateItemVO> stateItem(bool disc)
{
    auto item = std::make_shared<TitleStateItemVO>();
    item->isDisc = disc;
    item->isInstant = !disc;
    return item;
}

// A title state; perFormat: with a per-format list (one DVD and one instant entry).
std::shared_ptr<TitleStateVO> state(bool perFormat, bool inDisc = false, bool addToDisc = false, bool isDisc = false,
                                    bool inInstant = false, bool isInstant = false)
{
    auto titleState = std::make_shared<TitleStateVO>();
    if (perFormat) {
        // The order is relied on: index 0 is the disc entry and index 1 the instant one. Without
        // perFormat the list stays null, which is how the fallback case of the button table is
        // made.
        titleState->titleStates = makeSharedList<TitleStateItemVO>();
        titleState->titleStates->append(stateItem(true));
        titleState->titleStates->append(stateItem(false));
    }
    // These flags describe the title as a whole. The entries of the list are not marked to match,
    // so state(true, true) has isInDiscQueue set while its disc entry still has isInQueue at its
    // default.
    titleState->isInDiscQueue = inDisc;
    titleState->addToDisc = addToDisc;
    titleState->isDisc = isDisc;
    titleState->isInInstantQueue = inInstant;
    titleState->isInstant = isInstant;
    return titleState;
}

// The model over its own store, with a subscriber of the given rights, and every notice it sends.
class SelectedTitle : public ::testing::Test
{
protected:
    // Passing std::nullopt leaves the store without a subscriber record. Before a second call the
    // tests reset model, because the store is replaced first and the old model was built on the
    // old store.
    void make(std::optional<Rights> rights = Rights())
    {
        store = std::make_unique<KeyValueStore>(u"app"_s, dir.path());
        if (rights) {
            NetflixUser user;
            user.userId = u"u1"_s;
            user.canDvdWatch = rights->dvd;
            user.canBlurayWatch = rights->bluray;
            user.canInstantWatch = rights->instant;
            user.accountMaxNumberOfDiscs = rights->maxDiscs;
            // Written before AuthenticationModel is created, so that the record is already there
            // when that model gets the store.
            store->setValue(AuthenticationModel::APPLICATION_USER, user.toRecord());
        }
        injector = std::make_unique<Injector>();
        injector->registerInstance(bus);
        injector->registerInstance(*store);
        injector->registerSingleton<AuthenticationModel>();
        settings = std::make_unique<UserModel>(*store);
        model = std::make_unique<SelectedTitleModel>(bus, *store, *settings, injector->get<AuthenticationModel>());
        // Subscribing comes after construction, so anything sent by a constructor is not recorded.
        // The events are cloned because the reference given to a listener is only good for the
        // length of the dispatch.
        for (const QString &type :
             {ModelUpdateEvent::TITLE_MODEL_LOADING_CHANGE, ModelUpdateEvent::TITLE_MODEL_CHANGE,
              ModelUpdateEvent::TITLE_STATE_MODEL_CHANGE, ModelUpdateEvent::TITLE_RATING_MODEL_CHANGE,
              ModelUpdateEvent::ROTTEN_TOMATO_SCORE_CHANGE, RequestDataEvent::GET_TITLE_DATA,
              RequestDataEvent::GET_TITLE_STATE_DATA, SetDataEvent::SET_TITLE_TO_DISC_QUEUE,
              SetDataEvent::SET_TITLE_TO_INSTANT_QUEUE, SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE,
              SetDataEvent::REMOVE_TITLE_FROM_INSTANT_QUEUE, SetDataEvent::SET_TITLE_RATING, TrackEvent::EVENT})
            bus.addEventListener(type, this, [this](const Event &event) { heard.push_back(event.clone()); });
    }

    // The listeners go first, since they write to heard, which is declared last and so destroyed
    // first among the members. The model goes before the injector that supplied its
    // AuthenticationModel.
    void TearDown() override
    {
        bus.removeAllEventListeners(this);
        model.reset();
        injector.reset();
    }

    // The record has two addresses, one under the user's ratings and one in the catalog, so a test
    // can tell which of them was used. A title counts as a series here by having an entry in
    // seasonsList; otherwise that list is left untouched.
    static std::shared_ptr<RatingsItemVO> title(const QStringList &formats, bool series = false)
    {
        auto record = std::make_shared<RatingsItemVO>();
        record->id() = u"https://api.test/api/users/u1/ratings/title/7"_s;
        record->netflixId() = u"https://api.test/api/catalog/titles/movies/7"_s;
        record->titleRegular() = u"Salt and Pepper"_s;
        record->formatsList() = makeSharedList<FormatAvailabilityVO>();
        for (const QString &label : formats)
            record->formatsList()->append(format(label));
        if (series) {
            record->seasonsList() = makeSharedList<LinkItemVO>();
            record->seasonsList()->append(link(u"Season 1"_s));
        }
        return record;
    }

    QStringList types() const
    {
        QStringList list;
        for (const auto &event : heard)
            list << event->type();
        return list;
    }
    // Searches from the newest event back. The result is null when no such type was heard, and
    // also when the event is of another class than E, so callers check it or first assert the list
    // of types.
    template<class E>
    const E *last(const QString &type) const
    {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if ((*it)->type() == type)
                return dynamic_cast<const E *>(it->get());
        return nullptr;
    }

    QTemporaryDir dir;
    EventDispatcher bus;
    // Each of these is built on members declared above it, and members are destroyed in reverse
    // order, so the order of declaration has to stay.
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Injector> injector;
    std::unique_ptr<UserModel> settings;
    std::unique_ptr<SelectedTitleModel> model;
    std::vector<std::unique_ptr<Event>> heard;
};

} // namespace

TEST_F(SelectedTitle, TheQueueButtonsFollowTheRightsTheTitleAndItsState)
{
    struct Buttons
    {
        // Visibility and caption are separate results: a caption may be set for a button that is
        // hidden, as in the case "may be added, not on disc".
        bool disc, topDisc, instant, topInstant, seriesAlert;
        QString discLabel, topDiscLabel, instantLabel, topInstantLabel;
    };
    struct Case
    {
        const char *name;
        Rights rights;
        QStringList formats;
        bool series;
        std::shared_ptr<TitleStateVO> state;
        Buttons expected;
    };
    // A null QString compares equal to an empty one, so this matches a caption that is either null
    // or empty.
    const QString none;
    const Rights streamingOnly{false, false, true, 0};
    // Preferred formats with no disc allowance still mean no discs.
    const Rights noDiscAllowance{true, true, true, 0};
    // With a per-format state, the state decides and not the format labels: "in the instant queue"
    // lists only the instant format, yet shows the disc buttons because addToDisc and isDisc are
    // set. With addToDisc off, state(true, false, false, true) gives "Save Disc" and no button for
    // the top. The instant buttons need isInstant, so "may be added" has instant captions but
    // hides them. Without a state, the DVD label alone is enough to offer "Add Disc".
    const Case cases[] = {
        {"no disc rights", streamingOnly, {u"DVD"_s}, false, nullptr, {false, false, false, false, false, none, none, none, none}},
        {"no disc allowance", noDiscAllowance, {u"DVD"_s}, false, nullptr, {false, false, false, false, false, none, none, none, none}},
        {"series on disc", {}, {u"DVD"_s}, true, nullptr, {false, false, false, false, true, none, none, none, none}},
        {"series streaming only", {}, {u"instant"_s}, true, nullptr, {false, false, false, false, false, none, none, none, none}},
        {"in the disc queue", {}, {u"DVD"_s}, false, state(true, true, false, false, false, true),
         {true, true, true, true, false, u"Remove Disc"_s, u"Move Disc To Top"_s, u"Add Instant"_s, u"Add Instant To Top"_s}},
        {"may be added", {}, {u"DVD"_s}, false, state(true, false, true, true),
         {true, true, false, false, false, u"Add Disc"_s, u"Add Disc To Top"_s, u"Add Instant"_s, u"Add Instant To Top"_s}},
        {"may be added, not on disc", {}, {u"DVD"_s}, false, state(true, false, true, false),
         {false, false, false, false, false, u"Add Disc"_s, u"Add Disc To Top"_s, u"Add Instant"_s, u"Add Instant To Top"_s}},
        {"may be saved", {}, {u"DVD"_s}, false, state(true, false, false, true),
         {true, false, false, false, false, u"Save Disc"_s, none, u"Add Instant"_s, u"Add Instant To Top"_s}},
        {"in the instant queue", {}, {u"instant"_s}, false, state(true, false, true, true, true, true),
         {true, true, true, true, false, u"Add Disc"_s, u"Add Disc To Top"_s, u"Remove Instant"_s, u"Move Instant To Top"_s}},
        {"fallback in the disc queue", {}, {u"DVD"_s}, false, state(false, true),
         {true, true, false, false, false, u"Remove Disc"_s, u"Move Disc To Top"_s, none, none}},
        {"no state", {}, {u"DVD"_s}, false, nullptr,
         {true, true, false, false, false, u"Add Disc"_s, u"Add Disc To Top"_s, none, none}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        make(c.rights);
        model->setSelectedTitle(title(c.formats, c.series));
        // The state belongs to the title already selected, so the order of these two calls
        // matters. A null state is accepted and is announced like any other.
        model->setTitleState(c.state);
        const Buttons &e = c.expected;
        EXPECT_EQ(model->showDisc(), e.disc);
        EXPECT_EQ(model->showTopDisc(), e.topDisc);
        EXPECT_EQ(model->showInstant(), e.instant);
        EXPECT_EQ(model->showTopInstant(), e.topInstant);
        EXPECT_EQ(model->showSeriesAlert(), e.seriesAlert);
        EXPECT_EQ(model->discLabel(), e.discLabel);
        EXPECT_EQ(model->topDiscLabel(), e.topDiscLabel);
        EXPECT_EQ(model->instantLabel(), e.instantLabel);
        EXPECT_EQ(model->topInstantLabel(), e.topInstantLabel);
        EXPECT_EQ(types().last(), ModelUpdateEvent::TITLE_STATE_MODEL_CHANGE);
        EXPECT_FALSE(model->loading());
        // The model is dropped before its store is emptied. Without the clearing, the next case
        // would start with this case's title, and without heard.clear() the list of types would
        // keep growing across cases.
        model.reset();
        heard.clear();
        store->clear();
    }
}

TEST_F(SelectedTitle, ALoadAsksForTheTitleThenItsStateAndTheStateDecidesTheButtons)
{
    make();
    auto opened = std::make_shared<CatalogItemVO>();
    opened->netflixId() = u"https://api.test/api/catalog/titles/movies/7"_s;
    // A record with nothing but an address is enough to start a load, since the address is the
    // term of the request.
    model->setSelectedTitle(opened);
    model->getModelData();
    const auto *request = last<RequestDataEvent>(RequestDataEvent::GET_TITLE_DATA);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->term().toString(), opened->netflixId());
    EXPECT_TRUE(model->loading());

    auto loaded = title({u"DVD"_s});
    loaded->genres() = std::make_shared<QStringList>(QStringList{u"Dramas"_s, u"Comedies"_s});
    loaded->castList() = makeSharedList<LinkItemVO>();
    loaded->castList()->append(link(u"Ann"_s));
    loaded->castList()->append(link(u"Bo"_s));
    // Dropping the earlier events lets the exact list below hold only what setModel causes.
    heard.clear();
    model->setModel(loaded);
    EXPECT_EQ(model->genre(), u"Dramas, Comedies"_s);
    EXPECT_EQ(model->cast(), u"Ann, Bo"_s);
    EXPECT_EQ(model->directors(), u""_s);
    EXPECT_EQ(model->castList().size(), 2);
    EXPECT_TRUE(model->loading()) << "until the state arrives";
    // setModel asks for the state by itself, and that request leaves before the new title is
    // announced. The answer to the title therefore ends only the first half of the load.
    EXPECT_EQ(types(), (QStringList{ModelUpdateEvent::TITLE_MODEL_LOADING_CHANGE, RequestDataEvent::GET_TITLE_STATE_DATA,
                                    ModelUpdateEvent::TITLE_MODEL_CHANGE}));

    model->setTitleState(state(true, false, true, true));
    EXPECT_FALSE(model->loading());
    EXPECT_EQ(model->discLabel(), u"Add Disc"_s);
}

// setInDiscQueue changes the state held by the title in place: it sets the overall disc flag, and
// marks the disc entry with the queue item's id as queueId. The instant flag and the instant entry
// must stay as they were.
TEST_F(SelectedTitle, AQueueEditMarksOnlyTheEntriesOfItsQueue)
{
    make();
    auto item = std::make_shared<QueueItemVO>();
    item->id() = u"https://api.test/api/users/u1/queues/disc/available/7"_s;

    model->setSelectedTitle(title({u"DVD"_s}));
    model->setInDiscQueue(item); // no state yet: only the notice
    EXPECT_FALSE(model->catalogItem()->titleState());
    EXPECT_EQ(types().last(), ModelUpdateEvent::TITLE_STATE_MODEL_CHANGE);

    model->setTitleState(state(true));
    model->setInDiscQueue(item);
    const TitleStateVO &marked = *model->catalogItem()->titleState();
    EXPECT_TRUE(marked.isInDiscQueue);
    EXPECT_FALSE(marked.isInInstantQueue);
    EXPECT_TRUE(marked.titleStates->at(0)->isInQueue);
    EXPECT_EQ(marked.titleStates->at(0)->queueId, item->id());
    EXPECT_FALSE(marked.titleStates->at(1)->isInQueue);
    // state(true) leaves addToDisc and isInDiscQueue off, so setTitleState settled on "Save Disc".
    // The edit has since set isInDiscQueue, which would give "Remove Disc" if the captions were
    // worked out again.
    EXPECT_EQ(model->discLabel(), u"Save Disc"_s) << "the captions wait for the state to be read again";
}

TEST_F(SelectedTitle, QueueActionsAndTheRatingGoOutAsEventsWithTheirAnalytics)
{
    make();
    // Without a selected title the calls end before the analytics event too, so not even a
    // TrackEvent is heard.
    model->addDiscToQueue();
    model->setRating(4);
    EXPECT_TRUE(heard.empty()) << "nothing without a title";

    model->setSelectedTitle(title({u"DVD"_s}));
    heard.clear();
    struct Case
    {
        std::function<void()> act;
        QString action;
        QString type;
        QVariant value;
    };
    // A position is passed on as given, here 1, and addDiscToQueue() without one sends -1. The
    // removals carry an invalid QVariant, since the title alone says what to remove.
    const Case cases[] = {
        {[&] { model->addDiscToQueue(); }, u"AddToDiscQueue"_s, SetDataEvent::SET_TITLE_TO_DISC_QUEUE, -1},
        {[&] { model->addInstantToQueue(1); }, u"AddToInstantQueue"_s, SetDataEvent::SET_TITLE_TO_INSTANT_QUEUE, 1},
        {[&] { model->removeDiscFromQueue(); }, u"RemoveFromDiscQueue"_s, SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE, {}},
        {[&] { model->removeInstantFromQueue(); }, u"RemoveFromInstantQueue"_s,
         SetDataEvent::REMOVE_TITLE_FROM_INSTANT_QUEUE, {}},
        {[&] { model->setRating(4); }, u"SetRating"_s, SetDataEvent::SET_TITLE_RATING, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        heard.clear();
        c.act();
        // Analytics come first, then the loading notice, then the command. This must be an ASSERT,
        // because the pointers taken below are dereferenced without a check.
        ASSERT_EQ(types(), (QStringList{TrackEvent::EVENT, ModelUpdateEvent::TITLE_MODEL_LOADING_CHANGE, c.type}));
        const auto *track = last<TrackEvent>(TrackEvent::EVENT);
        EXPECT_EQ(track->category(), u"Catalog Details"_s);
        EXPECT_EQ(track->action(), c.action);
        EXPECT_EQ(track->label(), u"Salt and Pepper"_s);
        const auto *sent = last<SetDataEvent>(c.type);
        EXPECT_EQ(sent->catalogItem(), model->catalogItem());
        EXPECT_EQ(sent->value(), c.value);
    }
}

TEST_F(SelectedTitle, AConfirmedRatingIsKeptOnARatedTitleAndStored)
{
    make();
    model->setSelectedTitle(title({u"DVD"_s}));
    // No setRating comes before this call: it writes the confirmed value into the selected record
    // and announces it, without needing a request first.
    model->dispatchTitleRatingUpdateEvent(3);
    EXPECT_EQ(std::dynamic_pointer_cast<RatingsItemVO>(model->catalogItem())->userRating(), 3);
    EXPECT_EQ(types().last(), ModelUpdateEvent::TITLE_RATING_MODEL_CHANGE);

    // A plain catalog record cannot keep it; the change is still announced.
    model->setSelectedTitle(std::make_shared<CatalogItemVO>());
    heard.clear();
    model->dispatchTitleRatingUpdateEvent(2);
    EXPECT_EQ(types().last(), ModelUpdateEvent::TITLE_RATING_MODEL_CHANGE);
}

TEST_F(SelectedTitle, TheStoredTitleComesBackWithItsStateOnlyWhenItIsARatedTitle)
{
    make();
    auto rated = title({u"DVD"_s, u"instant"_s});
    rated->userRating() = 4;
    model->setSelectedTitle(rated);
    // The state is set after the title was selected, so getting it back later shows that
    // setTitleState also brings the stored copy up to date.
    model->setTitleState(state(true, true));
    model.reset();
    make();
    ASSERT_TRUE(model->catalogItem());
    // The cast checks the type as well as the contents: a title restored as a plain CatalogItemVO
    // would have no place for the rating.
    const auto back = std::dynamic_pointer_cast<RatingsItemVO>(model->catalogItem());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->netflixId(), rated->netflixId());
    EXPECT_EQ(back->userRating(), 4);
    ASSERT_TRUE(back->titleState());
    EXPECT_TRUE(back->titleState()->isInDiscQueue);
    ASSERT_TRUE(back->titleState()->titleStates);
    EXPECT_EQ(back->titleState()->titleStates->size(), 2);

    // A plain catalog record is no title to start with.
    model->setSelectedTitle(std::make_shared<CatalogItemVO>());
    model->clearModel();
    model.reset();
    // The directory is the same one that gave back the rated title a moment ago, so this also
    // shows that the older record does not return.
    make();
    EXPECT_FALSE(model->catalogItem());
}

TEST_F(SelectedTitle, AReviewSiteMovieIsAcceptedUnderThreeFormsOfTheTitle)
{
    struct Case
    {
        QString title;
        QString movie;
        bool accepted;
    };
    // The first row matches once "and" becomes "&", the third once the title is cut at the colon.
    // In the second, replacing the first "and" gives "S&y and Bob", which is not the movie's
    // title. The last row shows that the comparison is case-sensitive.
    const Case cases[] = {
        {u"Salt and Pepper"_s, u"Salt & Pepper"_s, true},
        {u"Sandy and Bob"_s, u"Sandy & Bob"_s, false}, // the first "and" is inside "Sandy"
        {u"Heroes: The Movie"_s, u"Heroes"_s, true},
        {u"Heroes"_s, u"heroes"_s, false},
    };
    make();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        auto record = title({});
        record->titleRegular() = c.title;
        model->setSelectedTitle(record);
        // The outcome below still depends on the title's text, so clearModel leaves the selected
        // title in place for the comparison.
        model->clearModel();
        auto movie = std::make_shared<MovieVO>();
        movie->title = c.movie;
        model->setRottenTomatoTitle(movie);
        // Pointers are compared, so an accepted movie is the very object that was handed in. A
        // refused one ends loading just the same.
        EXPECT_EQ(model->rottenTomatoScore() == movie, c.accepted);
        EXPECT_FALSE(model->loading());
    }
}

TEST_F(SelectedTitle, TheExtraDetailsListEachNonEmptySectionInItsOrder)
{
    make();
    // Switched on before the load, so that the setting is already in force when setModel takes the
    // title.
    settings->setIncludeDetailedExpansions(true);
    auto loaded = title({});
    auto award = std::make_shared<AwardVO>();
    award->year = 2004;
    award->category = std::make_shared<CategoryItemVO>();
    award->category->label = u"Best Score"_s;
    loaded->awardsList() = makeSharedList<AwardVO>();
    loaded->awardsList()->append(award);
    auto dvd = format(u"DVD"_s);
    auto english = std::make_shared<LangaugeFormatVO>();
    english->language = u"English"_s;
    english->audioFormats = std::make_shared<QStringList>(QStringList{u"Dolby 5.1"_s});
    // Left without audio formats on purpose: its name is still listed, but no "Audio Formats:"
    // heading follows it.
    auto french = std::make_shared<LangaugeFormatVO>();
    french->language = u"French"_s;
    dvd->languagesAndAudioList = makeSharedList<LangaugeFormatVO>();
    dvd->languagesAndAudioList->append({english, french});
    loaded->formatsList()->append(dvd);
    auto screen = std::make_shared<ScreenFormatVO>();
    screen->titleFormat = u"DVD"_s;
    screen->screenFormat = u"16:9"_s;
    loaded->screenFormatsList() = makeSharedList<ScreenFormatVO>();
    loaded->screenFormatsList()->append(screen);

    model->setModel(loaded);
    // Each level adds one tab: format, language, heading, audio format. A section ends with an
    // empty line, the last one included, and details the title lacks leave no heading behind. The
    // adjacent literals are joined into one, so the u prefix and the _s suffix apply to all three.
    EXPECT_EQ(model->additionalDetails(),
              u"Awards:\n\tBest Score [2004]\n\n"
              "Languages and Audio by Format:\n\tDVD\n\t\tEnglish\n\t\t\tAudio Formats:\n\t\t\t\tDolby 5.1\n\t\tFrench\n\n"
              "Screen Formats:\n\tDVD - 16:9\n\n"_s);
}
