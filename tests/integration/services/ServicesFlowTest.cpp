#include "support/SignedInStandIn.h"
#include "support/Wait.h"

#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/QueueService.h"
#include "webapis/services/RatingService.h"
#include "webapis/services/RentalHistoryService.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/RentalHistoryItemVO.h"
#include "webapis/vo/ServiceFault.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Entries = QList<std::shared_ptr<QueueItemVO>>;
using Ratings = QList<std::shared_ptr<RatingsItemVO>>;
using Titles = QList<std::shared_ptr<CatalogItemVO>>;
using History = QList<std::shared_ptr<RentalHistoryItemVO>>;

// Asks for the title and box art along with each item; the checks on titleRegular() and
// boxArtSmall() depend on it.
const QString kExpand = u"@title,@box_art"_s;

// The services of the client against the stand-in over real HTTP: a subscriber signs in, the user
// record is fetched, and every later call is addressed by its links.
class ServicesFlow : public SignedInStandIn
{
protected:
    // Waits for an event of the type and returns its value as T. The caller has already sent the
    // request, so this counts on the answer arriving through the event loop and not during the
    // call. No event, or a value of another type, gives an empty T, so callers check a size or a
    // value before going on.
    template<class T>
    static T resultOf(EventDispatcher &source, const QString &type)
    {
        std::unique_ptr<Event> kept;
        const NetflixResultEvent *event = waitFor(source, type, kept);
        return event ? event->result().value<T>() : T();
    }

    // Reads through the stored user, so it may be called only after a successful sign-in.
    static QString userId() { return ServiceStorage::getInstance().user()->userId; }

    // Keeps the order of the entries, so comparing two of these lists compares the order of the
    // queue as well as its contents.
    static QStringList netflixIds(const Entries &entries)
    {
        QStringList ids;
        for (const auto &entry : entries)
            ids.append(entry->netflixId());
        return ids;
    }

    // A title the subscriber may still add to the disc queue.
    std::shared_ptr<CatalogItemVO> titleToAdd(const QStringList &queued)
    {
        // Takes up to 100 recommendations, drops those already queued and returns the first whose
        // state allows adding it and which is not at home. Null means none was found or a request
        // failed.
        UserService users;
        users.getRecommendedTitles(0, 100, kExpand);
        const Titles recommended = resultOf<Titles>(users, NetflixResultEvent::RECOMMENDATION_RESULT);
        Titles candidates;
        for (const auto &title : recommended) {
            if (!queued.contains(title->netflixId()))
                candidates.append(title);
        }
        // States are paired with candidates by position, so the answer must keep the order asked
        // for. With A queued and A, B, C recommended, the candidates are B and C, and states[1]
        // speaks for C.
        users.getTitlesStates(toTitleRefs(candidates));
        const auto states = resultOf<QList<std::shared_ptr<TitleStateVO>>>(users, NetflixResultEvent::TITLES_STATES_RESULT);
        for (qsizetype i = 0; i < states.size(); ++i) {
            if (states[i]->addToDisc && !states[i]->isAtHome)
                return candidates[i];
        }
        return nullptr;
    }
};

TEST_F(ServicesFlow, QueuesOfUpTo500EntriesAreListedWithTheirETags)
{
    // This account's queue is longer than one request may bring.
    ASSERT_TRUE(signInWithUser(u"morgan"_s, u"harbor-527"_s));
    const std::shared_ptr<NetflixUser> user = ServiceStorage::getInstance().user();
    EXPECT_EQ(user->accountMaxNumberOfDiscs, 8);
    EXPECT_TRUE(user->queuesLink.endsWith(u"/users/"_s + userId() + u"/queues"_s));

    QueueService queue;
    // Asks for more than the limit on purpose: the list is cut short while numberOfResults() still
    // tells the length of the whole queue.
    queue.getUserDiscQueue(0, 1000, kExpand);
    const Entries disc = resultOf<Entries>(queue, NetflixResultEvent::DISC_QUEUE_RESULT);
    ASSERT_EQ(disc.size(), 500); // 540 queued, one request holds 500
    EXPECT_EQ(queue.numberOfResults(), 540);
    EXPECT_EQ(disc.first()->queuePosition(), 1);
    // Positions count from 1, so the entry at index 499 has position 500.
    EXPECT_EQ(disc.last()->queuePosition(), 500);
    EXPECT_FALSE(disc.last()->titleRegular().isEmpty());
    EXPECT_FALSE(disc.last()->boxArtSmall().isEmpty());
    // Copied now, to be compared with the instant queue's tag at the end.
    const QString discTag = ServiceStorage::getInstance().lastDiscQueueETag();
    EXPECT_FALSE(discTag.isEmpty());

    queue.getUserAvailableDiscQueue(0, 500, kExpand);
    const Entries available = resultOf<Entries>(queue, NetflixResultEvent::DISC_QUEUE_RESULT);
    EXPECT_FALSE(available.isEmpty());
    // The total may exceed what was asked for: 480 available entries would all be listed, 520
    // would be cut to 500.
    EXPECT_EQ(available.size(), std::min(queue.numberOfResults(), 500));
    // This listing arrives under the same event type as the whole disc queue, so only the path in
    // each id shows that the right part was read.
    for (const auto &entry : available)
        ASSERT_TRUE(entry->id().contains(u"/disc/available/"_s)) << entry->id().toStdString();

    queue.getUserAvailableInstantQueue(0, 500, kExpand);
    const Entries instant = resultOf<Entries>(queue, NetflixResultEvent::INSTANT_QUEUE_RESULT);
    EXPECT_EQ(instant.size(), queue.numberOfResults());
    EXPECT_FALSE(instant.isEmpty());
    EXPECT_FALSE(ServiceStorage::getInstance().lastInstantQueueETag().isEmpty());
    // The two queues keep separate tags; storing one in the other's place would make these equal.
    EXPECT_NE(ServiceStorage::getInstance().lastInstantQueueETag(), discTag);
}

TEST_F(ServicesFlow, AnAddedTitleIsMovedAndRemovedAsTheQueueShows)
{
    ASSERT_TRUE(signInWithUser());
    QueueService queue;
    queue.getUserDiscQueue(0, 500);
    const Entries before = resultOf<Entries>(queue, NetflixResultEvent::DISC_QUEUE_RESULT);
    // Well under the 500 asked for, so this is the entire queue and can be compared with the final
    // listing.
    ASSERT_EQ(before.size(), 36);
    const std::shared_ptr<CatalogItemVO> title = titleToAdd(netflixIds(before));
    ASSERT_TRUE(title);

    // Listing the part the title went into, from the stand-in's point of view.
    const auto part = [&queue](const QString &entryId) {
        // An entry's id contains the path of its part, which tells where the title went. Both
        // listings answer with the same event type, so one wait serves for either.
        if (entryId.contains(u"/saved/"_s))
            queue.getUserSavedDiscQueue(0, 500);
        else
            queue.getUserAvailableDiscQueue(0, 500);
        return resultOf<Entries>(queue, NetflixResultEvent::DISC_QUEUE_RESULT);
    };

    queue.updateTitleInDiscQueue(title, 2, QString(), kExpand);
    const Entries added = resultOf<Entries>(queue, NetflixResultEvent::UPDATE_DISC_QUEUE_RESULT);
    ASSERT_FALSE(added.isEmpty());
    const std::shared_ptr<QueueItemVO> entry = added.first();
    EXPECT_EQ(entry->netflixId(), title->netflixId());
    EXPECT_EQ(entry->titleRegular(), title->titleRegular()); // the details came through the ratings
    EXPECT_FALSE(entry->boxArtSmall().isEmpty());
    // Read after the add, so the size includes the new entry.
    const qsizetype partSize = part(entry->id()).size();
    // Positions count within the part, and a short part cannot offer the second place: a title
    // alone in its part lands at 1, one joining ten others at 2.
    const double expected = std::min<double>(2, partSize);
    EXPECT_EQ(entry->queuePosition(), expected);
    Entries shown = part(entry->id());
    ASSERT_GE(shown.size(), qsizetype(expected));
    // Position 2 is index 1 of the listing.
    EXPECT_EQ(shown[qsizetype(expected) - 1]->netflixId(), title->netflixId());

    // The title is queued by now, so the same call moves it instead of adding it.
    queue.updateTitleInDiscQueue(title, 1);
    const Entries moved = resultOf<Entries>(queue, NetflixResultEvent::UPDATE_DISC_QUEUE_RESULT);
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.first()->queuePosition(), 1);
    EXPECT_EQ(moved.first()->id(), entry->id()); // a move keeps the entry
    // Listed again, so the move is confirmed by the queue and not only by the answer to the
    // update.
    shown = part(entry->id());
    EXPECT_EQ(shown.first()->netflixId(), title->netflixId());

    queue.deleteTitleFromDiscQueue(entry);
    // The result names the removed entries by id, not by title.
    EXPECT_EQ(resultOf<QStringList>(queue, NetflixResultEvent::DELETE_DISC_QUEUE_RESULT), QStringList{entry->id()});
    queue.getUserDiscQueue(0, 500);
    const Entries after = resultOf<Entries>(queue, NetflixResultEvent::DISC_QUEUE_RESULT);
    // Adding, moving and removing must leave the other entries in their old order.
    EXPECT_EQ(netflixIds(after), netflixIds(before));
}

TEST_F(ServicesFlow, AStaleETagIsRefused)
{
    ASSERT_TRUE(signInWithUser());
    QueueService queue;
    queue.getUserDiscQueue(0, 500);
    const Entries before = resultOf<Entries>(queue, NetflixResultEvent::DISC_QUEUE_RESULT);
    // Copied before the add below, which changes the queue and with it the stored tag.
    const QString stale = ServiceStorage::getInstance().lastDiscQueueETag();
    const std::shared_ptr<CatalogItemVO> title = titleToAdd(netflixIds(before));
    ASSERT_TRUE(title);
    queue.updateTitleInDiscQueue(title, 1);
    // Waiting here matters: the new tag is in storage only once the answer has been handled.
    ASSERT_FALSE(resultOf<Entries>(queue, NetflixResultEvent::UPDATE_DISC_QUEUE_RESULT).isEmpty());
    const QString fresh = ServiceStorage::getInstance().lastDiscQueueETag();
    EXPECT_NE(fresh, stale);

    // Puts the old tag back, so the next update presents one that no longer fits the queue.
    ServiceStorage::getInstance().setLastDiscQueueETag(stale);
    queue.updateTitleInDiscQueue(before.last(), 1);
    std::unique_ptr<Event> kept;
    const char owner = 0;
    // resultOf() would only show an empty list, so the fault event itself is caught and copied.
    // The address of owner serves as the key for removing the listener.
    queue.addEventListener(NetflixFaultEvent::FAULT, &owner, [&kept](const Event &event) { kept = event.clone(); });
    ASSERT_TRUE(QTest::qWaitFor([&kept] { return kept != nullptr; }, WaitMs));
    // The listener writes to kept, which is destroyed before queue, so it must not stay
    // registered.
    queue.removeAllEventListeners(&owner);
    const auto *fault = dynamic_cast<const NetflixFaultEvent *>(kept.get());
    ASSERT_TRUE(fault);
    // HTTP's Precondition Failed, the status for a tag that does not match.
    EXPECT_EQ(fault->fault().httpStatus(), 412);
    EXPECT_EQ(fault->fault().faultDetail(), u"Title already in queue"_s);
    EXPECT_EQ(fault->serviceResultType(), QueueService::UPDATE_DISC_SERVICE);
    EXPECT_EQ(ServiceStorage::getInstance().lastDiscQueueETag(), stale); // a failure keeps it
}

TEST_F(ServicesFlow, ARatingIsCreatedThenChanged)
{
    ASSERT_TRUE(signInWithUser());
    UserService users;
    users.getRecommendedTitles(0, 60);
    const Titles recommended = resultOf<Titles>(users, NetflixResultEvent::RECOMMENDATION_RESULT);
    ASSERT_EQ(recommended.size(), 60);

    RatingService ratings;
    ratings.getTitlesRatings(toTitleRefs(recommended), u"@title"_s);
    const Ratings rated = resultOf<Ratings>(ratings, NetflixResultEvent::TITLE_RATINGS_RESULT);
    ASSERT_EQ(rated.size(), 60); // every title asked for, not the first 25
    std::shared_ptr<RatingsItemVO> unrated;
    for (const auto &item : rated) {
        // A title without the subscriber's rating is needed so that the first set creates one
        // instead of changing it.
        if (!item->userRating()) {
            unrated = item;
            break;
        }
    }
    ASSERT_TRUE(unrated);

    ratings.setActualTitleRatings(unrated, 4);
    EXPECT_EQ(resultOf<int>(ratings, NetflixResultEvent::SET_ACTUAL_TITLE_RATINGS_RESULT), 4);
    ratings.getActualRating({unrated->netflixId()});
    Ratings reread = resultOf<Ratings>(ratings, NetflixResultEvent::GET_ACTUAL_RATING_RESULT);
    ASSERT_EQ(reread.size(), 1);
    EXPECT_EQ(reread.first()->userRating(), 4);

    // Passes the item just read, which already has a rating; the log below expects this set to go
    // out as a PUT where the first was a POST.
    ratings.setActualTitleRatings(reread.first(), 2);
    EXPECT_EQ(resultOf<int>(ratings, NetflixResultEvent::SET_ACTUAL_TITLE_RATINGS_RESULT), 2);
    // Read through the other ratings call this time, so the log of actual ratings gains no further
    // entry.
    ratings.getTitlesRatings({unrated->netflixId()});
    reread = resultOf<Ratings>(ratings, NetflixResultEvent::TITLE_RATINGS_RESULT);
    ASSERT_EQ(reread.size(), 1);
    EXPECT_EQ(reread.first()->userRating(), 2);

    const QJsonArray sets = logContaining(u"/ratings/title/actual"_s);
    QStringList outcomes;
    for (const QJsonValue &entry : sets) {
        // A PUT travels as a GET that names it.
        const QString method = entry[u"params"_s][u"method"_s].toString(entry[u"method"_s].toString());
        outcomes.append(method + u' ' + entry[u"outcome"_s].toString());
    }
    EXPECT_EQ(outcomes, (QStringList{u"POST ok"_s, u"GET ok"_s, u"PUT ok"_s})) << QJsonDocument(sets).toJson().constData();
}

TEST_F(ServicesFlow, RentalListsAndRecommendationsPage)
{
    ASSERT_TRUE(signInWithUser());
    RentalHistoryService rentals;
    const auto page = [&rentals](int start, int size) {
        rentals.getShippedItems(QDateTime(), start, size, u"@rental_history_item,@title"_s);
        return resultOf<History>(rentals, NetflixResultEvent::SHIPPED_RESULT);
    };
    const History all = page(0, 500);
    // The page from 5 to 9 can be full only if the list is at least that long.
    ASSERT_GT(all.size(), 10);
    // Equal only because the whole history fits into one request of 500.
    EXPECT_EQ(rentals.numberOfResults(), all.size());
    const History second = page(5, 5);
    ASSERT_EQ(second.size(), 5);
    EXPECT_EQ(rentals.currentIndex(), 5);
    // The page must be a plain slice of the full list: second[0] is all[5] and second[4] is
    // all[9].
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(second[i]->id(), all[5 + i]->id());
    for (const auto &item : all)
        ASSERT_TRUE(item->shippedDate().isValid());

    rentals.getAtHomeItems(QDateTime(), 0, 25, u"@at_home_item"_s);
    // Items at home have a class of their own; unpacked as History this value would come out
    // empty.
    const auto home = resultOf<QList<std::shared_ptr<AtHomeItemVO>>>(rentals, NetflixResultEvent::AT_HOME_RESULT);
    EXPECT_FALSE(home.isEmpty());
    rentals.getReturnedItems(QDateTime(), 0, 25);
    const History returned = resultOf<History>(rentals, NetflixResultEvent::RETURNED_RESULT);
    for (const auto &item : returned)
        EXPECT_TRUE(item->returnedDate().isValid());
    rentals.getWatchedItems(QDateTime(), 0, 25);
    const History watched = resultOf<History>(rentals, NetflixResultEvent::WATCHED_RESULT);
    ASSERT_FALSE(watched.isEmpty());
    EXPECT_TRUE(watched.first()->watchedDate().isValid());
    EXPECT_FALSE(watched.first()->viewedTime().isEmpty());

    UserService users;
    // Asks for 100 to 124 of 120, so the last page is short and holds 20.
    users.getRecommendedTitles(100, 25, u"@title"_s);
    const Titles last = resultOf<Titles>(users, NetflixResultEvent::RECOMMENDATION_RESULT);
    EXPECT_EQ(last.size(), 20); // 120 recommendations
    EXPECT_EQ(users.numberOfResults(), 120);
    EXPECT_EQ(users.currentIndex(), 100);
}

TEST_F(ServicesFlow, AddressesFromAnswersAreSignedAsTheyTravel)
{
    // Forms an answer may give an address in: the loader sends some of them rewritten, and the
    // signature must hold for what it sends; a query the address holds is signed and joined.
    ASSERT_TRUE(signInWithUser());
    // Paths are joined to it directly, so the base has to end with a slash.
    const QString base = configuration.value(Configuration::RestBase);
    const QString user = u"users/"_s + userId();
    // All of these lead to the same user record, so one check of the id fits each of them.
    const QStringList addresses = {
        base + user,
        base + u"%75sers/"_s + userId(),          // an unreserved character encoded: sent as "u"
        base + u"users/./"_s + userId(),          // a dot segment: sent without it
        base + user + u"?expand=%40title"_s,      // a query of its own
        base + user + u"?a=%7E&b=x+y#part"_s,     // decoded and encoded again; no fragment sent
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        UserService users;
        users.getResourceById(address);
        std::unique_ptr<Event> kept;
        // The raw document is needed here, not a converted value, so the event is held in kept
        // while its XML is read.
        const NetflixResultEvent *result = waitFor(users, ServiceBase::RESOURCE_BY_ID + u"Result"_s, kept);
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->rawXML());
        // A missing element reads as an empty string in pugixml, so a wrong document fails the
        // comparison without a crash.
        EXPECT_STREQ(result->rawXML()->document_element().child("user_id").child_value(), userId().toUtf8().constData());
    }
    const QJsonArray log = logContaining(u"/users/"_s);
    // Covers every logged request under the users path, those of the sign-in included.
    for (const QJsonValue &entry : log)
        EXPECT_NE(entry.toObject().value(u"signature"_s).toString(), u"failed"_s);
}

TEST_F(ServicesFlow, TitleStatesStayWithTheirTitles)
{
    ASSERT_TRUE(signInWithUser());
    QueueService queue;
    queue.getUserAvailableDiscQueue(0, 3);
    const Entries queued = resultOf<Entries>(queue, NetflixResultEvent::DISC_QUEUE_RESULT);
    ASSERT_EQ(queued.size(), 3);
    const QString unknown = configuration.value(Configuration::RestBase) + u"catalog/titles/movies/999999999"_s;

    UserService users;
    // The unknown title stands in the middle so that a dropped answer would show: the list would
    // shrink to two and the third title's state would slip into second place.
    users.getTitlesStates({queued[0], unknown, queued[2]});
    const auto states = resultOf<QList<std::shared_ptr<TitleStateVO>>>(users, NetflixResultEvent::TITLES_STATES_RESULT);
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0]->url, queued[0]->netflixId());
    EXPECT_TRUE(states[0]->isInDiscQueue);
    EXPECT_TRUE(states[1]->url.isEmpty()); // the stand-in knows no such title
    EXPECT_FALSE(states[1]->isInDiscQueue);
    EXPECT_EQ(states[2]->url, queued[2]->netflixId());

    // The state's entry is the queue entry itself: what a remove needs.
    auto title = std::make_shared<CatalogItemVO>();
    // A fresh title given only an id and a state, so the queue id found below can have come only
    // from the state.
    title->netflixId() = queued[2]->netflixId();
    title->titleState() = states[2];
    EXPECT_EQ(QueueService::getDvdQueueId(title), queued[2]->id());
}

} // namespace
