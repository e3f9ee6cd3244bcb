#include "support/SignedInStandIn.h"
#include "support/Wait.h"

#include "app/VandryContextBase.h"
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "platform/KeyValueStore.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/params/TitleRef.h"
#include "webapis/services/QueueService.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/QueueItemVO.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// QString, the global one, and not in the unnamed namespace below.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Entries = QList<std::shared_ptr<QueueItemVO>>;
using Titles = QList<std::shared_ptr<CatalogItemVO>>;

// Holds all that differs between the two queues. The functions take the injector or service as an
// argument, so a Side is tied to no context and can outlive the tests.
struct Side
{
    const char *name;
    QString initialLoad;
    QString setTitle;
    QString removeTitle;
    QString listResult;
    std::function<QueueModelBase &(Injector &)> model;
    std::function<void(QueueService &)> list;
    std::function<bool(const TitleStateVO &)> addable;
};

// Built on the first call and kept until the program ends, so the event names are read at run time
// and the test may keep a pointer to it. A title that is already at home does not count as
// addable.
const Side &disc()
{
    static const Side side{"disc", RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA,
                           SetDataEvent::SET_TITLE_TO_DISC_QUEUE, SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE,
                           NetflixResultEvent::DISC_QUEUE_RESULT,
                           [](Injector &i) -> QueueModelBase & { return i.get<DiscQueueModel>(); },
                           [](QueueService &q) { q.getUserAvailableDiscQueue(0, 500); },
                           [](const TitleStateVO &s) { return s.addToDisc && !s.isAtHome; }};
    return side;
}

// Has the same layout as disc(), but being at home does not matter for streaming.
const Side &instant()
{
    static const Side side{"instant", RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA,
                           SetDataEvent::SET_TITLE_TO_INSTANT_QUEUE, SetDataEvent::REMOVE_TITLE_FROM_INSTANT_QUEUE,
                           NetflixResultEvent::INSTANT_QUEUE_RESULT,
                           [](Injector &i) -> QueueModelBase & { return i.get<InstantQueueModel>(); },
                           [](QueueService &q) { q.getUserAvailableInstantQueue(0, 500); },
                           [](const TitleStateVO &s) { return s.addToInstant; }};
    return side;
}

// The application's queue wiring against the stand-in over real HTTP.
class QueuesAgainstStandIn : public SignedInStandIn
{
protected:
    static void SetUpTestSuite()
    {
        SignedInStandIn::SetUpTestSuite();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(u"vandry-tests-queues-standin"_s);
    }

    // Called by each test after signing in, rather than from SetUp, because the tests sign in with
    // different accounts.
    void startContext()
    {
        KeyValueStore(VandryContextBase::APPLICATION_STORE).clear();
        context = std::make_unique<VandryContextBase>(nullptr, false);
        context->start();
        // The arrival of this event is what edit() takes as the sign that a change went through.
        context->eventDispatcher().addEventListener(ModelUpdateEvent::TITLE_STATE_DIRTY, this,
                                                    [this](const Event &) { ++edits; });
        context->eventDispatcher().addEventListener(SystemErrorEvent::DISC_QUEUE_ERROR, this,
                                                    [this](const Event &) { ++errors; });
        context->eventDispatcher().addEventListener(SystemErrorEvent::INSTANT_QUEUE_ERROR, this,
                                                    [this](const Event &) { ++errors; });
    }

    void TearDown() override
    {
        context.reset();
        SignedInStandIn::TearDown();
    }

    QueueModelBase &model(const Side &side) { return side.model(context->injector()); }
    void dispatch(const Event &event) { context->eventDispatcher().dispatchEvent(event); }

    bool load(const Side &side)
    {
        dispatch(RequestDataEvent(side.initialLoad));
        // Errors are not looked at here, so a load that fails waits out the whole time before it
        // returns false.
        return QTest::qWaitFor([&] { return model(side).holdsEntireQueue() && !model(side).loading(); }, WaitMs);
    }

    // One edit through the bus, until its answer went through.
    bool edit(const SetDataEvent &event)
    {
        // Read before the dispatch, so an answer during it counts. An error from either queue,
        // even an earlier one, makes this and all later edits fail.
        const int before = edits;
        dispatch(event);
        return QTest::qWaitFor([&] { return edits > before || errors > 0; }, WaitMs) && errors == 0;
    }

    static QStringList idsOf(const Entries &entries)
    {
        QStringList ids;
        // Joining the position to the id lets one list comparison cover both the order and the
        // numbering: the third entry ends in "@3".
        for (const auto &entry : entries)
            ids << entry->netflixId() + u'@' + QString::number(entry->queuePosition());
        return ids;
    }
    QStringList held(const Side &side) { return idsOf(model(side).entireList().value_or(Entries())); }
    // The stand-in's queue as a fresh listing reads it.
    QStringList served(const Side &side)
    {
        // A separate service makes the listing independent of anything the model holds.
        QueueService queue;
        side.list(queue);
        std::unique_ptr<Event> kept;
        const auto *result = waitFor(queue, side.listResult, kept);
        // The marker keeps a failed listing from looking equal to an empty held queue.
        return result ? idsOf(result->result().value<Entries>()) : QStringList{u"no answer"_s};
    }

    // A title the subscriber may add to the queue and that it does not hold.
    std::shared_ptr<CatalogItemVO> titleToAdd(const Side &side)
    {
        UserService users;
        users.getRecommendedTitles(0, 100);
        std::unique_ptr<Event> kept;
        const auto *recommended = waitFor(users, NetflixResultEvent::RECOMMENDATION_RESULT, kept);
        if (!recommended)
            return nullptr;
        Titles candidates;
        // A negative index means that the queue does not hold the title.
        for (const auto &title : recommended->result().value<Titles>())
            if (model(side).getTitleIndexByNetflixId(title->netflixId()) < 0)
                candidates << title;
        users.getTitlesStates(toTitleRefs(candidates));
        const auto *states = waitFor(users, NetflixResultEvent::TITLES_STATES_RESULT, kept);
        if (!states)
            return nullptr;
        const auto list = states->result().value<QList<std::shared_ptr<TitleStateVO>>>();
        // States are matched to candidates by index, so they rely on the answer keeping the order
        // of the request. Both sizes bound the loop in case the answer is shorter or longer.
        for (qsizetype i = 0; i < list.size() && i < candidates.size(); ++i)
            if (side.addable(*list[i]))
                return candidates[i];
        return nullptr;
    }

    std::unique_ptr<VandryContextBase> context;
    int edits = 0;
    int errors = 0;
};

} // namespace

TEST_F(QueuesAgainstStandIn, AddMoveAndRemoveKeepTheHeldQueueEqualToTheServers)
{
    ASSERT_TRUE(signInWithUser());
    startContext();
    for (const Side *side : {&disc(), &instant()}) {
        SCOPED_TRACE(side->name);
        ASSERT_TRUE(load(*side));
        EXPECT_EQ(held(*side), served(*side));

        const std::shared_ptr<CatalogItemVO> added = titleToAdd(*side);
        ASSERT_TRUE(added);
        // Position -1 stands for the bottom and 1 for the top, while getTitleIndexByNetflixId()
        // counts from 0. A move to position 1 is therefore checked as index 0.
        ASSERT_TRUE(edit(SetDataEvent(side->setTitle, added, -1))) << "add at the bottom";
        EXPECT_EQ(held(*side), served(*side));
        EXPECT_EQ(model(*side).getTitleIndexByNetflixId(added->netflixId()), model(*side).entireList()->size() - 1);

        // The previous check showed that the added title is last, so this moves that same title,
        // now as the queue entry the model holds.
        ASSERT_TRUE(edit(SetDataEvent(side->setTitle, model(*side).entireList()->last(), 1))) << "move to the top";
        EXPECT_EQ(held(*side), served(*side));
        EXPECT_EQ(model(*side).getTitleIndexByNetflixId(added->netflixId()), 0);

        ASSERT_TRUE(edit(SetDataEvent(side->setTitle, model(*side).entireList()->first(), -1))) << "move to the bottom";
        EXPECT_EQ(held(*side), served(*side));
        EXPECT_EQ(model(*side).getTitleIndexByNetflixId(added->netflixId()), model(*side).entireList()->size() - 1);

        // Here the original catalog title is passed and not the queue entry, so removal has to
        // work without a position.
        ASSERT_TRUE(edit(SetDataEvent(side->removeTitle, added))) << "remove";
        EXPECT_EQ(held(*side), served(*side));
        EXPECT_EQ(model(*side).getTitleIndexByNetflixId(added->netflixId()), -1);
    }
}

TEST_F(QueuesAgainstStandIn, AQueueAboveWhatOneAnswerHoldsIsHeldWhole)
{
    ASSERT_TRUE(signInWithUser(u"morgan"_s, u"harbor-527"_s));
    startContext();
    ASSERT_TRUE(load(disc()));

    QueueService queue;
    // The listing asks for at most 500 entries, but numberOfResults() tells the size of the whole
    // queue.
    disc().list(queue);
    std::unique_ptr<Event> kept;
    ASSERT_TRUE(waitFor(queue, disc().listResult, kept));
    const int count = queue.numberOfResults();
    // Without more than 500 entries a single answer would do and the test would prove nothing.
    ASSERT_GT(count, 500);
    EXPECT_EQ(model(disc()).entireList()->size(), count);
    EXPECT_EQ(model(disc()).total(), count);
    // Positions count from 1, so in a queue of 620 the last entry must carry 620.
    EXPECT_EQ(model(disc()).entireList()->last()->queuePosition(), count);
}
