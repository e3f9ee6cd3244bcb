/*
 * Pins down what the list models have in common: how a page is asked for, answered, stored, aged
 * and dropped. One table runs the same request and answer through nine models to compare their
 * store keys and event types; after that AtHomeModel and WatchedModel stand in for the rest. A
 * request raises the loading flag and then goes out on the bus, and the test plays the outcome
 * with setModel or getModelFailed, both of which lower the flag. The page, its position and its
 * time also go to the store, so several tests make a second model to see what is read back.
 */
#include "ListFixture.h"

#include "models/AtHomeModel.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "models/RecommendationsModel.h"
#include "models/ReturnedModel.h"
#include "models/ShippedModel.h"
#include "models/UnavailableDiscQueueModel.h"
#include "models/UnavailableInstantQueueModel.h"
#include "models/WatchedModel.h"
#include "webapis/vo/RentalHistoryItemVO.h"

#include <QTimeZone>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// In milliseconds, the unit of the clock.
constexpr qint64 Hour = 3600000;

class ListModel : public ListFixture
{
protected:
    // A page of 25 rows of a list of 60, at the index given.
    std::unique_ptr<AtHomeModel> listAt(int index, int total = 60, int pageSize = 25)
    {
        auto model = make<AtHomeModel>();
        // The titles start at 1 whatever the index, so the number of rows is what counts here: a
        // total of 20 gives 20 rows, and a page size of 0 gives none.
        model->setModel(entries(std::min(pageSize, total)), total, index, pageSize);
        // Listening starts after the page is set, so the log holds what the test itself causes and
        // not the notices of this preparation.
        log.listen(bus, {RequestDataEvent::GET_AT_HOME_DATA, ModelUpdateEvent::AT_HOME_MODEL_LOADING_CHANGE,
                         ModelUpdateEvent::AT_HOME_MODEL_CHANGE});
        return model;
    }
};

// Every list keeps its own keys and speaks its own event types.
TEST_F(ListModel, EachListHasItsKeysAndEventTypes)
{
    struct Case
    {
        QString prefix, request, change, loading;
        // Takes the fixture because make builds over its bus, store, settings and clock. The
        // lambdas can call make because it is public: a protected member could not be reached
        // through a ListModel reference from the test's own derived class.
        std::function<std::unique_ptr<IListModel>(ListModel &)> make;
    };
    // The event types are spelled out and not built from the prefix, because they do not all
    // follow one pattern: the loading notice of the returned list is returnedModelLoading, without
    // Change at its end.
    const Case cases[] = {
            {u"AtHome"_s, u"getAtHomeData"_s, u"atHomeModelChange"_s, u"atHomeModelLoadingChange"_s,
             [](ListModel &f) { return f.make<AtHomeModel>(); }},
            {u"Shipped"_s, u"getShippedData"_s, u"shippedModelChange"_s, u"shippedModelLoadingChange"_s,
             [](ListModel &f) { return f.make<ShippedModel>(); }},
            {u"Returned"_s, u"getReturnedData"_s, u"returnedModelChange"_s, u"returnedModelLoading"_s,
             [](ListModel &f) { return f.make<ReturnedModel>(); }},
            {u"Watched"_s, u"getWatchedData"_s, u"watchedModelChange"_s, u"watchedModelLoadingChange"_s,
             [](ListModel &f) { return f.make<WatchedModel>(); }},
            {u"Recommendations"_s, u"getRecommendationsData"_s, u"recommendationsModelChange"_s,
             u"recommendationsModelLoadingChange"_s, [](ListModel &f) { return f.make<RecommendationsModel>(); }},
            {u"UnavailableDiscQueue"_s, u"getUnavailableDiscQueueData"_s, u"unavailableDiscQueueModelChange"_s,
             u"unavailableDiscQueueModelLoadingChange"_s,
             [](ListModel &f) { return f.make<UnavailableDiscQueueModel>(); }},
            {u"UnavailableInstantQueue"_s, u"getUnavailableInstantQueueData"_s, u"unavailableInstantQueueModelChange"_s,
             u"unavailableInstantQueueModelLoadingChange"_s,
             [](ListModel &f) { return f.make<UnavailableInstantQueueModel>(); }},
            {u"DiscQueue"_s, u"getDiscQueueData"_s, u"discQueueModelChange"_s, u"discQueueModelLoadingChange"_s,
             [](ListModel &f) { return f.make<DiscQueueModel>(); }},
            {u"InstantQueue"_s, u"getInstantQueueData"_s, u"instantQueueModelChange"_s,
             u"instantQueueModelLoadingChange"_s, [](ListModel &f) { return f.make<InstantQueueModel>(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        BusLog heard;
        heard.listen(bus, {c.request, c.change, c.loading});
        const auto model = c.make(*this);
        model->getModelData(7);
        model->setModel(entries(25), 40, 7, 25);
        // The order matters as well as the lines: loading goes up before the request, and goes
        // down before the change is announced, so a listener to the change finds the model at
        // rest.
        EXPECT_EQ(heard.lines,
                  (QStringList{c.loading + u" true"_s, c.request + u" 7"_s, c.loading + u" false"_s, c.change}));
        EXPECT_EQ(store->value(c.prefix + u"CurrentIndex"_s), QVariant(7));
        EXPECT_EQ(store->value(c.prefix + u"NumberOfResults"_s), QVariant(25));
        EXPECT_EQ(store->value(c.prefix + u"TotalResults"_s), QVariant(40));
        EXPECT_EQ(store->value(c.prefix + u"LastRequest"_s), QVariant(qlonglong(clock.now)));
        // Compared with the model's own page and not with 25, because the queue models take the
        // rows as the queue itself and cut the page out of it at the index, which can leave fewer.
        EXPECT_EQ(store->value(c.prefix + u"List"_s).toList().size(), int(model->list()->size()));
        // The listeners hold the address of heard, which ends with this pass while the bus lives
        // on, so they have to go first.
        bus.removeAllEventListeners(&heard);
    }
}

TEST_F(ListModel, PagingAsksForWholePagesThatNeverRunPastTheEnd)
{
    using Op = std::function<void(IListModel &)>;
    const Op next = [](IListModel &m) { m.getNext(); };
    const Op previous = [](IListModel &m) { m.getPrevious(); };
    const Op first = [](IListModel &m) { m.getFirst(); };
    const Op last = [](IListModel &m) { m.getLast(); };
    struct Case
    {
        const char *name;
        int index, total;
        Op op;
        int asked; // -1: nothing sent
    };
    // The furthest start is the total less the page size, 60 - 25 = 35. Next from 25 therefore
    // asks for 35 and not 50, and an index of 50 becomes 35 too. At the other end previous from 10
    // stops at 0 instead of -15. A total of 20 would put the furthest start below 0, so 0 is used.
    // Next, previous, first and last send nothing when they would land on the index already shown.
    const Case cases[] = {
            {"next from 0", 0, 60, next, 25},
            {"next from 25", 25, 60, next, 35},
            {"next from 35", 35, 60, next, -1},
            {"previous from 35", 35, 60, previous, 10},
            {"previous from 10", 10, 60, previous, 0},
            {"previous from 0", 0, 60, previous, -1},
            {"next with a total below the page", 0, 20, next, -1},
            {"next at index plus page equal to total", 25, 50, next, -1},
            {"first at 0", 0, 60, first, -1},
            {"first from 35", 35, 60, first, 0},
            {"last on the last page", 35, 60, last, -1},
            {"last from 0", 0, 60, last, 35},
            {"last with a total below the page", 0, 20, last, -1},
            {"index past the end", 0, 60, [](IListModel &m) { m.getIndex(50); }, 35},
            {"index below 0", 25, 60, [](IListModel &m) { m.getIndex(-5); }, 0},
            {"index with a total below the page", 5, 20, [](IListModel &m) { m.getIndex(3); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        // listAt registers the log anew in each pass; with the old listeners left in place every
        // event would be logged once more per pass.
        bus.removeAllEventListeners(&log);
        const auto model = listAt(c.index, c.total);
        c.op(*model);
        // A move that leads nowhere must not raise the loading flag either, since no answer would
        // come to lower it.
        if (c.asked < 0) {
            EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u", "_s).toStdString();
            EXPECT_FALSE(model->loading());
        } else {
            EXPECT_EQ(log.lines, (QStringList{u"atHomeModelLoadingChange true"_s,
                                              u"getAtHomeData "_s + QString::number(c.asked)}));
            EXPECT_TRUE(model->loading());
            EXPECT_TRUE(model->list()) << "the page stays on show until the answer";
        }
    }
}

TEST_F(ListModel, APageSizeOfZeroFallsBackToTheSettingSoNextMoves)
{
    // With a size of 0 taken as it is, next would ask for 0 + 0 and stay on the same page.
    const auto model = listAt(0, 60, 0);
    EXPECT_EQ(model->pageSize(), 25);
    EXPECT_TRUE(model->isNext());
    model->getNext();
    EXPECT_EQ(log.lines.last(), u"getAtHomeData 25"_s);

    // The same rule for a zero that comes from the store and not from an answer.
    store->setValue(u"AtHomeNumberOfResults"_s, 0);
    const auto reread = make<AtHomeModel>();
    EXPECT_EQ(reread->pageSize(), 25);
    EXPECT_TRUE(reread->isNext());
}

TEST_F(ListModel, AnEmptyStoreGivesNoPageAndAStaleList)
{
    const auto model = make<AtHomeModel>();
    EXPECT_FALSE(model->list());
    EXPECT_EQ(model->total(), 0);
    EXPECT_EQ(model->index(), 0);
    EXPECT_EQ(model->pageSize(), 25); // the setting, so that a first "next" could move
    EXPECT_FALSE(model->lastRequest().isValid());
    EXPECT_FALSE(model->loading());
    EXPECT_TRUE(model->dataNeedsRefresh());
    EXPECT_FALSE(model->isNext());
    EXPECT_FALSE(model->isPrevious());
}

TEST_F(ListModel, APageIsFreshForExactlyOneHour)
{
    const auto model = make<AtHomeModel>();
    // No request came before this, so the age is counted from the moment the answer is set.
    model->setModel({}, 0, 0, 25);
    ASSERT_TRUE(model->list());
    EXPECT_TRUE(model->list()->isEmpty()) << "an answer without rows is an empty page, not none";
    EXPECT_FALSE(model->dataNeedsRefresh());
    // The limit belongs to the fresh side: an age of exactly 3600000 ms still passes, and 3600001
    // ms does not.
    clock.now += Hour;
    EXPECT_FALSE(model->dataNeedsRefresh());
    clock.now += 1;
    EXPECT_TRUE(model->dataNeedsRefresh());
}

TEST_F(ListModel, GetModelDataDropsThePageAndAFailureLeavesItStale)
{
    const auto model = listAt(25);
    // Unlike the paging calls, getModelData gives up the page before the answer is there, so a
    // failure has no page to fall back on.
    model->getModelData(0);
    EXPECT_FALSE(model->list());
    model->getModelFailed();
    EXPECT_FALSE(model->loading());
    EXPECT_TRUE(model->dataNeedsRefresh());
    EXPECT_EQ(log.lines.last(), u"atHomeModelLoadingChange false"_s);
}

TEST_F(ListModel, AFailedPagingRequestKeepsThePreviousPage)
{
    const auto model = listAt(0);
    model->getNext();
    model->getModelFailed();
    EXPECT_EQ(titlesOf(model->list()).size(), 25);
    // The request asked for 25, but the index moves with the answer and not with the request, so
    // the failure leaves nothing to undo.
    EXPECT_EQ(model->index(), 0);
    EXPECT_EQ(model->total(), 60);
    EXPECT_FALSE(model->dataNeedsRefresh());
}

// The flag goes up before the request, so an answer or failure given within the dispatch ends it.
TEST_F(ListModel, AFailureWithinTheDispatchLeavesLoadingOff)
{
    const auto model = make<AtHomeModel>();
    log.listen(bus, {ModelUpdateEvent::AT_HOME_MODEL_LOADING_CHANGE});
    bus.addEventListener(RequestDataEvent::GET_AT_HOME_DATA, this, [&](const Event &) { model->getModelFailed(); });
    model->getModelData();
    EXPECT_FALSE(model->loading());
    EXPECT_EQ(log.lines, (QStringList{u"atHomeModelLoadingChange true"_s, u"atHomeModelLoadingChange false"_s}));
}

TEST_F(ListModel, ClearModelForgetsThePageSilentlyAndLeavesLoadingAlone)
{
    const auto model = listAt(25);
    // Leaves a request open, so that the loading flag is up when the model is cleared.
    model->getNext();
    log.lines.clear();
    model->clearModel();
    EXPECT_TRUE(log.lines.isEmpty());
    // Clearing does not end the open request; its answer or failure is still to come and will
    // lower the flag.
    EXPECT_TRUE(model->loading());
    EXPECT_FALSE(model->list());
    EXPECT_EQ(model->total(), 0);
    EXPECT_EQ(model->index(), 0);
    EXPECT_TRUE(model->dataNeedsRefresh());

    const auto reread = make<AtHomeModel>(reopened().get());
    EXPECT_FALSE(reread->list());
    EXPECT_FALSE(reread->lastRequest().isValid());
    EXPECT_EQ(reread->total(), 0);
}

TEST_F(ListModel, APageReadsBackAfterARestartWithItsRecords)
{
    auto watched = std::make_shared<RentalHistoryItemVO>();
    watched->id() = u"https://api.test/users/u1/rental_history/watched/3"_s;
    watched->netflixId() = u"https://api.test/catalog/titles/movies/3"_s;
    watched->titleRegular() = u"Three, the full title"_s;
    watched->watchedDate() = QDateTime::fromSecsSinceEpoch(1690500000, QTimeZone::utc());
    watched->viewedTime() = u"1h 32m"_s;
    watched->releaseYear() = 1999;
    watched->genres()->append(u"Drama"_s);
    {
        const auto model = make<WatchedModel>();
        model->setModel({row(watched)}, 31, 25, 25);
    }
    clock.now += 10 * 60 * 1000;
    // Declared before the model over it, so that it is destroyed after it.
    const auto store2 = reopened();
    const auto model = make<WatchedModel>(store2.get());
    ASSERT_TRUE(model->list());
    ASSERT_EQ(model->list()->size(), 1);
    // The rows are handed out as catalog items. The cast succeeds only if the record was built
    // again as the rental history item it was stored as.
    const auto read = std::dynamic_pointer_cast<RentalHistoryItemVO>(itemOf(model->list()->first()));
    ASSERT_TRUE(read);
    // A different object, so the equal fields below come from the store and not from a shared
    // pointer.
    EXPECT_NE(read, watched);
    EXPECT_EQ(read->id(), watched->id());
    EXPECT_EQ(read->titleRegular(), watched->titleRegular());
    EXPECT_EQ(read->watchedDate(), watched->watchedDate());
    EXPECT_EQ(read->viewedTime(), watched->viewedTime());
    EXPECT_EQ(read->releaseYear(), 1999);
    // Not set above. A NaN does not equal even itself, so it needs isnan where the other fields
    // use EXPECT_EQ.
    EXPECT_TRUE(std::isnan(read->averageRating()));
    EXPECT_EQ(*read->genres(), QStringList{u"Drama"_s});
    EXPECT_EQ(model->index(), 25);
    EXPECT_EQ(model->pageSize(), 25);
    EXPECT_EQ(model->total(), 31);
    // The time stored with the page comes back, not the time of reading, so a restart does not
    // make an old page young again.
    EXPECT_EQ(model->lastRequest().toMSecsSinceEpoch(), clock.now - 10 * 60 * 1000);
    EXPECT_FALSE(model->dataNeedsRefresh()) << "a stored page counts the same as one set in this run";
}

TEST_F(ListModel, StoredValuesOfAnotherShapeReadAsMissing)
{
    {
        const auto model = make<WatchedModel>();
        model->setModel(entries(2), 2, 0, 25);
    }
    // toList and toMap return copies, so the changed record has to go back into the list and the
    // list back into the store.
    QVariantList page = store->value(u"WatchedList"_s).toList();
    QVariantMap spoiled = page[1].toMap();
    // A number where a text belongs, in the second of two records. The first stays readable, and
    // still the whole page is refused.
    spoiled.insert(u"titleShort"_s, 12);
    page[1] = spoiled;
    store->setValue(u"WatchedList"_s, page);
    // The text "2" is not converted: the total reads as 0, as if nothing were stored.
    store->setValue(u"WatchedTotalResults"_s, u"2"_s);
    store->setValue(u"WatchedLastRequest"_s, u"yesterday"_s);

    const auto model = make<WatchedModel>();
    EXPECT_FALSE(model->list()) << "a page with a record that does not read back is no page";
    EXPECT_EQ(model->total(), 0);
    EXPECT_FALSE(model->lastRequest().isValid());
    EXPECT_TRUE(model->dataNeedsRefresh());
}

} // namespace
