/*
 * Drives the rental history service against a fake loader and checks both directions: the address
 * and parameters a list call sends, and the items, dates and faults that come back as events. The
 * fixture subscribes one log to the service's result types and to its fault event; a test makes a
 * call, waits until the log holds enough events, then reads the latest one. Answers are registered
 * before the call they serve. The log grows through a test unless it is cleared, so the counts
 * waited for are totals. The last test needs no fixture and checks how titles become a request
 * parameter.
 */
#include "SignedInFixture.h"

#include "webapis/params/RentalHistoryParams.h"
#include "webapis/services/RentalHistoryService.h"
#include "webapis/vo/ServiceFault.h"


#include <functional>

using namespace Qt::StringLiterals;

namespace {

class Rentals : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // A result event is named after its service with "Result" added, so the shipped list
        // answers as "shippedResult". A list left out here would answer unheard and its wait would
        // run out.
        for (const QString &type : {RentalHistoryService::AT_HOME_SERVICE, RentalHistoryService::SHIPPED_SERVICE,
                                    RentalHistoryService::WATCHED_SERVICE, RentalHistoryService::RETURNED_SERVICE})
            log.listen(service, type + u"Result"_s);
        log.listen(service, NetflixFaultEvent::FAULT);
    }

    // Counts all events in the log, those of earlier calls included, so the second call of a test
    // waits for 2.
    bool waitForEvents(size_t count) { return waitFor([&] { return log.events.size() >= count; }); }

    RentalHistoryService service;
    EventLog log;
};

TEST_F(Rentals, EachListHasItsAddressAndPaging)
{
    using Call = std::function<void(RentalHistoryService &, const QDateTime &)>;
    // One row per list: the call, the path expected after the user's address, and the event type
    // expected in answer.
    struct Case
    {
        Call call;
        QString path;
        QString result;
    };
    // Start -3 and size 600 are both out of range; the checks below expect them to go out as 0 and
    // 500.
    const Case cases[] = {
        {[](RentalHistoryService &s, const QDateTime &d) { s.getAtHomeItems(d, -3, 600, u"@at_home_item"_s); }, u"/at_home"_s, u"atHomeResult"_s},
        {[](RentalHistoryService &s, const QDateTime &d) { s.getShippedItems(d, -3, 600, u"@at_home_item"_s); }, u"/rental_history/shipped"_s, u"shippedResult"_s},
        {[](RentalHistoryService &s, const QDateTime &d) { s.getWatchedItems(d, -3, 600, u"@at_home_item"_s); }, u"/rental_history/watched"_s, u"watchedResult"_s},
        {[](RentalHistoryService &s, const QDateTime &d) { s.getReturnedItems(d, -3, 600, u"@at_home_item"_s); }, u"/rental_history/returned"_s, u"returnedResult"_s},
    };
    const QDateTime since = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        loaders->clear();
        // Without this, the event of the previous row would satisfy the wait for one event at
        // once.
        log.events.clear();
        loaders->setFallback([](const Loader::Request &) { return FakeReply::ok("<rental_history/>"); });
        c.call(service, since);
        // Sent while the first call is still open, so it takes that call's place. Its invalid date
        // stands for no lower limit.
        c.call(service, QDateTime());
        ASSERT_TRUE(waitForEvents(1));
        // Gives a late answer to the first call time to show up before the events are compared.
        settle();
        EXPECT_EQ(log.types(), QStringList{c.result}); // only the second call answers
        const QList<Loader::Request> sent = loaders->requests();
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(addressOf(sent[0]), UserUrl + c.path);
        const QVariantMap dated = sentOf(sent[0]);
        EXPECT_EQ(dated.value(u"start_index"_s), u"0"_s);
        EXPECT_EQ(dated.value(u"max_results"_s), u"500"_s);
        // The parameter is in milliseconds: 1700000000 seconds go out with three more zeros.
        EXPECT_EQ(dated.value(u"updated_min"_s), u"1700000000000"_s);
        EXPECT_EQ(dated.value(u"expand"_s), u"@at_home_item"_s);
        EXPECT_FALSE(sentOf(sent[1]).contains(u"updated_min"_s));
    }
}

TEST_F(Rentals, DatesAreKeptEachInItsFieldAndAMissingOneIsNoDate)
{
    // The first item has both dates. The second has an empty shipped date and no arrival date
    // element at all, the two ways a date can be absent.
    const QByteArray atHome = "<at_home><number_of_results>2</number_of_results>"
        "<at_home_item><id>" + UserUrl.toUtf8() + "/at_home/1</id><estimated_arrival_date>1700086400</estimated_arrival_date>"
        "<shipped_date>1700000000</shipped_date>" + titleLink(1, u"One"_s) + "</at_home_item>"
        "<at_home_item><id>" + UserUrl.toUtf8() + "/at_home/2</id><shipped_date></shipped_date>" + titleLink(2) + "</at_home_item>"
        "</at_home>";
    const QByteArray watched = "<rental_history><rental_history_item><id>" + UserUrl.toUtf8()
        + "/rental_history/watched/3</id><shipped_date>1690000000</shipped_date><watched_date>1690500000</watched_date>"
          "<viewed_time>1h 32m</viewed_time>" + titleLink(3) + "</rental_history_item></rental_history>";
    loaders->answer(u"/at_home"_s, FakeReply::ok(atHome));
    // The request goes to /rental_history/watched, so the key here is just the end of the path.
    loaders->answer(u"/watched"_s, FakeReply::ok(watched));
    loaders->answer(u"/shipped"_s, FakeReply::ok("<rental_history><number_of_results>0</number_of_results></rental_history>"));

    service.getAtHomeItems();
    ASSERT_TRUE(waitForEvents(1));
    const auto home = resultOf<QList<std::shared_ptr<AtHomeItemVO>>>(log);
    ASSERT_EQ(home.size(), 2);
    EXPECT_EQ(home[0]->shippedDate().toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(home[0]->estimatedArrivalDate().toSecsSinceEpoch(), 1700086400);
    EXPECT_EQ(home[0]->netflixId(), titleUrl(1));
    // An empty date must read as invalid; read as the number 0 it would show up as 1 January 1970.
    EXPECT_FALSE(home[1]->shippedDate().isValid());
    EXPECT_FALSE(home[1]->estimatedArrivalDate().isValid());
    EXPECT_EQ(service.numberOfResults(), 2);

    service.getWatchedItems();
    ASSERT_TRUE(waitForEvents(2));
    const auto history = resultOf<QList<std::shared_ptr<RentalHistoryItemVO>>>(log);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0]->watchedDate().toSecsSinceEpoch(), 1690500000);
    EXPECT_EQ(history[0]->shippedDate().toSecsSinceEpoch(), 1690000000);
    EXPECT_FALSE(history[0]->returnedDate().isValid());
    EXPECT_EQ(history[0]->viewedTime(), u"1h 32m"_s);

    service.getShippedItems();
    ASSERT_TRUE(waitForEvents(3));
    // resultOf also gives an empty list when it finds no fitting result, so the event type is
    // checked before the emptiness.
    EXPECT_EQ(log.types().last(), u"shippedResult"_s);
    EXPECT_TRUE(resultOf<QList<std::shared_ptr<RentalHistoryItemVO>>>(log).isEmpty());
}

TEST_F(Rentals, NothingIsSentWithoutASubscriberOrToAnotherHost)
{
    storage().setUser(nullptr);
    service.getReturnedItems();
    // The fault is raised inside the call itself, so it is in the log without any waiting.
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"User Error"_s);
    EXPECT_EQ(faultOf(log)->serviceResultType(), u"returned"_s);

    auto elsewhere = subscriber();
    // Only this link leaves the API host; the subscriber is otherwise complete, so the fault can
    // come from nothing but the address.
    elsewhere->atHomeLink = u"https://api.test.collector.example/at_home"_s;
    storage().setUser(elsewhere);
    service.getAtHomeItems();
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"Address Error"_s);
    settle();
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST(RentalHistoryParamsTest, TitleRefsNameTitles)
{
    RentalHistoryParams params;
    auto entry = std::make_shared<CatalogItemVO>();
    // The entry's own id names a place in the history, not a title. The reference must be taken
    // from netflixId, giving .../movies/5 and not .../shipped/5.
    entry->id() = u"https://api.test/api/users/u1/rental_history/shipped/5"_s;
    entry->netflixId() = u"https://api.test/api/catalog/titles/movies/5"_s;
    params.titleRefs = {entry, u"https://api.test/api/catalog/titles/movies/6"_s};
    EXPECT_EQ(params.toObject().value(u"title_refs"_s),
              u"https://api.test/api/catalog/titles/movies/5,https://api.test/api/catalog/titles/movies/6"_s);
}

} // namespace
