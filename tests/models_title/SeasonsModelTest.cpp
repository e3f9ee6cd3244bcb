/*
 * Runs a SeasonsModel against a real event bus, a key-value store in a temporary directory and a
 * clock that moves only when a test moves it. A test picks a title and season with setTitle, asks
 * with getModelData, then plays the service itself by calling setModel or getModelFailed. Results
 * are read from the model's getters and, once listen() has been called, from the ordered text of
 * what crossed the bus. A restart is imitated by opening a second store on the same directory and
 * building another model on it.
 */
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "framework/EventDispatcher.h"
#include "models/SeasonsModel.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

// Stays outside the unnamed namespace: googletest finds it through the namespace of QString, which
// is the global one.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

class HeldTime : public Clock
{
public:
    qint64 now = 1700000000000;
    qint64 nowMs() const override { return now; }
};

std::shared_ptr<CatalogItemVO> series(int id)
{
    auto title = std::make_shared<CatalogItemVO>();
    title->netflixId() = u"https://api.test/api/catalog/titles/series/%1"_s.arg(id);
    title->id() = title->netflixId();
    title->titleRegular() = u"Series %1"_s.arg(id);
    return title;
}

// The address lies under series 1 whatever title it is paired with, so two seasons differ only in
// their last number.
std::shared_ptr<LinkItemVO> season(int id)
{
    auto link = std::make_shared<LinkItemVO>();
    link->url = u"https://api.test/api/catalog/titles/series/1/seasons/%1"_s.arg(id);
    link->title = u"Season %1"_s.arg(id);
    return link;
}

// The count is what tells one answer from another in the tests: discs(2) and discs(4) are
// recognised by size alone.
QVariantList discs(int count)
{
    QVariantList rows;
    for (int n = 1; n <= count; ++n) {
        auto disc = std::make_shared<CatalogItemVO>();
        disc->netflixId() = u"https://api.test/api/catalog/titles/discs/%1"_s.arg(n);
        rows.append(QVariant::fromValue(disc));
    }
    return rows;
}

class SeasonsModelTest : public ::testing::Test
{
protected:
    std::unique_ptr<SeasonsModel> make(KeyValueStore &over) { return std::make_unique<SeasonsModel>(bus, over, clock); }
    // The first store is still open at this point, so the new model sees only what has already
    // reached the directory. Each call replaces reopenedStore and destroys the store given to the
    // model before it.
    std::unique_ptr<SeasonsModel> restarted()
    {
        reopenedStore = std::make_unique<KeyValueStore>(u"seasons"_s, dir.path());
        return make(*reopenedStore);
    }

    // What the bus carried: the requests and the loading flag as it was announced.
    void listen()
    {
        for (const QString &type : {RequestDataEvent::GET_SEASONS_DATA, ModelUpdateEvent::SEASONS_MODEL_LOADING_CHANGE,
                                    ModelUpdateEvent::SEASONS_MODEL_CHANGE}) {
            // A request is not a ModelUpdateEvent, so the cast gives null and the bare type is
            // logged. A notice carrying a bool gets " true" or " false" appended, which keeps the
            // value as it was when sent.
            bus.addEventListener(type, this, [this](const Event &event) {
                const auto *notice = dynamic_cast<const ModelUpdateEvent *>(&event);
                lines << event.type()
                                 + (notice && notice->value().typeId() == QMetaType::Bool
                                            ? (notice->value().toBool() ? u" true"_s : u" false"_s)
                                            : QString());
            });
        }
    }

    QTemporaryDir dir;
    EventDispatcher bus;
    KeyValueStore store{u"seasons"_s, dir.path()};
    std::unique_ptr<KeyValueStore> reopenedStore;
    HeldTime clock;
    SeasonsModel model{bus, store, clock};
    QStringList lines;
};

} // namespace

TEST_F(SeasonsModelTest, LoadingIsRaisedBeforeTheRequestSoAnAnswerWithinItLeavesItOff)
{
    listen();
    // An answer given within the request's dispatch, as a failure before any request would be.
    const char answerer = 0;
    // The dispatch is synchronous, so setModel runs inside getModelData. Were the flag raised
    // after the dispatch, it would be the last change and loading would stay on.
    bus.addEventListener(RequestDataEvent::GET_SEASONS_DATA, &answerer,
                         [this](const Event &) { model.setModel(discs(3)); });
    model.setTitle(series(1), season(2));
    model.getModelData();
    EXPECT_EQ(lines, (QStringList{u"seasonsModelLoadingChange true"_s, u"getSeasonsData"_s,
                                  u"seasonsModelLoadingChange false"_s, u"seasonsModelChange"_s}));
    EXPECT_FALSE(model.loading());
    ASSERT_TRUE(model.discs());
    EXPECT_EQ(model.discs()->size(), 3);
    // The local variable served only as the listener's identity, so its entry must leave the bus
    // before the address goes out of scope.
    bus.removeAllEventListeners(&answerer);
}

TEST_F(SeasonsModelTest, WithoutAChosenSeasonNothingIsAskedAndNothingLoads)
{
    listen();
    model.getModelData();
    auto noAddress = season(1);
    noAddress->url.clear();
    model.setTitle(series(1), noAddress);
    model.getModelData();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(model.loading());
}

TEST_F(SeasonsModelTest, HeldDiscsAreFreshOnlyForTheTitleAndSeasonTheyWereAskedForWithinTheHour)
{
    struct Case
    {
        const char *name;
        std::function<void(SeasonsModel &)> after;
        bool stale;
    };
    // The limit is inclusive: 3600000 ms after the answer the discs are still fresh, 3600001 ms
    // after it they are stale. The later cases leave the clock alone, so only the changed
    // selection or the clearing can make them stale.
    const Case cases[] = {
            {"right after the answer", [](SeasonsModel &) {}, false},
            {"an hour later", [this](SeasonsModel &) { clock.now += 3600000; }, false},
            {"a moment past the hour", [this](SeasonsModel &) { clock.now += 3600001; }, true},
            {"another season chosen", [](SeasonsModel &m) { m.setTitle(m.catalogItem(), season(3)); }, true},
            {"the season dropped", [](SeasonsModel &m) { m.setTitle(m.catalogItem(), nullptr); }, true},
            {"no title", [](SeasonsModel &m) { m.setTitle(nullptr, m.selectedSeason()); }, true},
            {"cleared", [](SeasonsModel &m) { m.clearModel(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.now = 1700000000000;
        // The store is shared by all cases and may already hold a recent request time, yet a new
        // model needs a refresh because it holds no discs.
        SeasonsModel fresh(bus, store, clock);
        EXPECT_TRUE(fresh.dataNeedsRefresh()) << "nothing held";
        fresh.setTitle(series(1), season(2));
        fresh.getModelData();
        fresh.setModel(discs(2));
        c.after(fresh);
        EXPECT_EQ(fresh.dataNeedsRefresh(), c.stale);
    }
}

TEST_F(SeasonsModelTest, OnlyTheTitleAndTimeOfTheLastAnswerSurviveARestart)
{
    model.setTitle(series(1), season(2));
    model.getModelData();
    model.setModel(discs(2));
    EXPECT_EQ(store.value(u"SeasonsLastRequest"_s), qlonglong(clock.now));
    // Chosen after the answer and never answered itself, so series 1 must be the title that comes
    // back.
    model.setTitle(series(7), season(2));

    const auto again = restarted();
    ASSERT_TRUE(again->catalogItem());
    EXPECT_EQ(again->catalogItem()->netflixId(), series(1)->netflixId()) << "setTitle stores nothing";
    EXPECT_EQ(again->lastRequest().toMSecsSinceEpoch(), clock.now);
    EXPECT_FALSE(again->selectedSeason());
    EXPECT_FALSE(again->discs());
    EXPECT_TRUE(again->dataNeedsRefresh()) << "within the hour, but no discs are held";

    model.clearModel();
    const auto cleared = restarted();
    EXPECT_FALSE(cleared->catalogItem());
    EXPECT_FALSE(cleared->lastRequest().isValid());
}

TEST_F(SeasonsModelTest, AFailureOrAnAnswerForAnotherSeasonEndsLoadingAndKeepsWhatWasHeld)
{
    model.setTitle(series(1), season(2));
    model.getModelData();
    model.setModel(discs(2));
    const qint64 answered = clock.now;

    clock.now += 1000;
    model.getModelData();
    EXPECT_TRUE(model.loading());
    model.getModelFailed();
    EXPECT_FALSE(model.loading());

    // This request is for season 2, and season 3 is chosen before the answer comes. setModel is
    // not told which season its discs belong to, so the model has to compare the selection with
    // the one it asked for.
    model.getModelData();
    model.setTitle(model.catalogItem(), season(3));
    listen();
    model.setModel(discs(4));
    EXPECT_EQ(lines, QStringList{u"seasonsModelLoadingChange false"_s}) << "the answer is dropped";
    EXPECT_FALSE(model.loading());
    ASSERT_TRUE(model.discs());
    EXPECT_EQ(model.discs()->size(), 2);
    EXPECT_EQ(model.lastRequest().toMSecsSinceEpoch(), answered);
    EXPECT_TRUE(model.dataNeedsRefresh());
}
