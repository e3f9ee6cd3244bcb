/*
 * Drives a QueueService against scripted web answers and checks three things: what was sent, which
 * ETag was stored and which events came out. The helpers at the top build the XML bodies, and the
 * fixture gathers results and faults in one log. A typical test scripts its answers in loaders,
 * makes the call, waits for a number of events and then reads the requests and the log. Both of
 * these keep growing within a test, so rounds in a loop empty them or count from a known start.
 * Adds take two requests, the add itself and then a ratings request, and several tests act between
 * the two.
 */
#include "SignedInFixture.h"

#include "webapis/params/QueueParams.h"
#include "webapis/services/QueueService.h"
#include "webapis/vo/ServiceFault.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Entries = QList<std::shared_ptr<QueueItemVO>>;

// The entry id and the title link come from the same number: queueItem(9, 2) is entry
// .../queues/disc/available/9 at position 2, linked to title 9. The id has the disc path even
// where a test puts the item in an instant queue answer.
QByteArray queueItem(int id, int position, const QString &name = QString())
{
    return "<queue_item><id>" + SignedInFixture::UserUrl.toUtf8() + "/queues/disc/available/" + QByteArray::number(id)
         + "</id><position>" + QByteArray::number(position) + "</position><updated>1700000000</updated>"
         + SignedInFixture::titleLink(id, name) + "</queue_item>";
}

// The total is not counted from the items: listing("d1", queueItem(7, 1)) holds one entry and
// reports 0 results. A test that checks numberOfResults() has to pass the total itself.
QByteArray listing(const QByteArray &etag, const QByteArray &items, int total = 0)
{
    QByteArray root = "<queue><number_of_results>" + QByteArray::number(total)
                    + "</number_of_results><start_index>0</start_index><results_per_page>500</results_per_page>";
    // An empty tag leaves the whole element out, which lets a test play an answer that has no ETag
    // at all.
    if (!etag.isEmpty())
        root += "<etag>" + etag + "</etag>";
    return root + items + "</queue>";
}

// The created entries lie inside resources_created and the queue's new ETag stands beside them, so
// one answer supplies both the entries to report and the tag for the next add.
QByteArray addAnswer(const QByteArray &etag, const QByteArray &items)
{
    return "<status><status_code>201</status_code><message>Title added to queue</message><etag>" + etag
         + "</etag><resources_created>" + items + "</resources_created></status>";
}

// Has no queue position, only the rating and the title link. An add has to combine this with its
// own entry to give both place and name.
QByteArray ratingsItem(int id, const QString &name)
{
    return "<ratings_item><id>" + SignedInFixture::UserUrl.toUtf8() + "/ratings/title/" + QByteArray::number(id)
         + "</id><predicted_rating>3.5</predicted_rating>" + SignedInFixture::titleLink(id, name) + "</ratings_item>";
}

// The reported count is fixed at 1 whatever is passed in, so a body with two items still says 1.
QByteArray ratings(const QByteArray &items)
{
    return "<ratings><number_of_results>1</number_of_results><start_index>0</start_index>"
           "<results_per_page>25</results_per_page>" + items + "</ratings>";
}

// Fixture for the queue tests. GoogleTest builds a new one for each test, so service and log start
// fresh every time.
class Queues : public SignedInFixture
{
protected:
    void SetUp() override
    {
        // Overriding SetUp() replaces the base version, so the signed-in state has to be set up by
        // this explicit call.
        SignedInFixture::SetUp();
        // Result events are named after the service type plus "Result", for example discQueue
        // gives discQueueResult. The log hears these six types and the fault below; a test that
        // expects silence proves it for those seven.
        for (const QString &type : {QueueService::DISC_QUEUE_SERVICE, QueueService::INSTANT_QUEUE_SERVICE,
                                    QueueService::UPDATE_DISC_SERVICE, QueueService::UPDATE_INSTANT_SERVICE,
                                    QueueService::DELETE_DISC_SERVICE, QueueService::DELETE_INSTANT_SERVICE})
            log.listen(service, type + u"Result"_s);
        // Faults go into the same log as results. A fault that comes instead of a result therefore
        // also ends a wait, and the check of log.types() then shows it.
        log.listen(service, NetflixFaultEvent::FAULT);
    }

    // Both ids get the same catalog address, so title(5) stands for titleUrl(5) whichever of the
    // two a call reads.
    static std::shared_ptr<CatalogItemVO> title(int id)
    {
        auto record = std::make_shared<CatalogItemVO>();
        record->id() = titleUrl(id);
        record->netflixId() = titleUrl(id);
        return record;
    }

    // The count is the total since the log was last cleared, not the number of new events: after
    // one event, waitForEvents(2) waits for one more.
    bool waitForEvents(size_t count) { return waitFor([&] { return log.events.size() >= count; }); }

    QueueService service;
    EventLog log;
};

// Puts the six listing calls through one set of checks: address, wire fields, parsed entries,
// paging values and the stored ETag.
TEST_F(Queues, ListingsAskForTheirPartOfTheQueueAndKeepItsETag)
{
    // The path serves as the key of the scripted answer, as the expected end of the address and as
    // part of the ETag. The result name also decides which queue's stored tag is compared.
    struct Case
    {
        std::function<void(QueueService &)> call;
        QString path;
        QString result;
    };
    // The available instant row asks for 1000 entries and the other rows for 500, so the shared
    // check for 500 also tests the upper limit.
    const Case cases[] = {
        {[](QueueService &s) { s.getUserAvailableDiscQueue(0, 500, u"@title"_s); }, u"/queues/disc/available"_s, u"discQueueResult"_s},
        {[](QueueService &s) { s.getUserSavedDiscQueue(0, 500, u"@title"_s); }, u"/queues/disc/saved"_s, u"discQueueResult"_s},
        {[](QueueService &s) { s.getUserDiscQueue(0, 500, u"@title"_s); }, u"/queues/disc"_s, u"discQueueResult"_s},
        {[](QueueService &s) { s.getUserAvailableInstantQueue(0, 1000, u"@title"_s); }, u"/queues/instant/available"_s, u"instantQueueResult"_s},
        {[](QueueService &s) { s.getUserSavedInstantQueue(0, 500, u"@title"_s); }, u"/queues/instant/saved"_s, u"instantQueueResult"_s},
        {[](QueueService &s) { s.getUserInstantQueue(0, 500, u"@title"_s); }, u"/queues/instant"_s, u"instantQueueResult"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Without these two clears the event of the previous round would satisfy waitForEvents(1)
        // at once, and the request count would no longer be 1.
        loaders->clear();
        log.events.clear();
        // The tag contains the path, for example tag-/queues/disc/saved, so a tag left by the
        // round before cannot pass for this one.
        loaders->answer(c.path, FakeReply::ok(listing("tag-" + c.path.toUtf8(), queueItem(7, 1) + queueItem(9, 2), 2)));
        c.call(service);
        ASSERT_TRUE(waitForEvents(1));
        ASSERT_EQ(loaders->requests().size(), 1);
        const Loader::Request &sent = loaders->requests().first();
        EXPECT_EQ(addressOf(sent), UserUrl + c.path);
        const QVariantMap wire = sentOf(sent);
        EXPECT_EQ(wire.value(u"start_index"_s), u"0"_s);
        EXPECT_EQ(wire.value(u"max_results"_s), u"500"_s); // 1000 is sent as 500
        EXPECT_EQ(wire.value(u"sort"_s), u"queue_sequence"_s);
        EXPECT_EQ(wire.value(u"v"_s), u"2.0"_s);
        EXPECT_EQ(wire.value(u"oauth_version"_s), u"1.0"_s);
        EXPECT_EQ(wire.value(u"expand"_s), u"@title"_s);
        // A listing must not carry this field: a remove is also a GET and is told apart by
        // method=delete.
        EXPECT_FALSE(wire.contains(u"method"_s));

        ASSERT_EQ(log.types(), QStringList{c.result});
        const Entries entries = resultOf<Entries>(log);
        ASSERT_EQ(entries.size(), 2);
        // The second entry is read because its position 2 and title 9 differ from the first, which
        // shows that items are parsed one by one and in order.
        EXPECT_EQ(entries[1]->queuePosition(), 2);
        EXPECT_EQ(entries[1]->netflixId(), titleUrl(9));
        EXPECT_EQ(service.numberOfResults(), 2);
        EXPECT_EQ(service.resultsPerPage(), 500);
        // The two queues store their tags separately; a result name starting with "disc" selects
        // the disc one.
        const QString stored = c.result.startsWith(u"disc"_s) ? storage().lastDiscQueueETag()
                                                               : storage().lastInstantQueueETag();
        EXPECT_EQ(stored, u"tag-"_s + c.path);
    }
}

// Follows the disc tag through a chain: d1 and d2 come from listings, an answer without a tag
// keeps d2, the add sends d2 and its answer stores d3.
TEST_F(Queues, AnAddCarriesTheLastETagOfItsQueue)
{
    // Answers are picked by path, and two for the same path are used in turn, so the second saved
    // listing is the one without a tag.
    loaders->answer(u"/disc/available"_s, FakeReply::ok(listing("d1", queueItem(7, 1))));
    loaders->answer(u"/disc/saved"_s, FakeReply::ok(listing("d2", {})));
    loaders->answer(u"/disc/saved"_s, FakeReply::ok(listing({}, {}))); // no ETag: the stored one stays
    service.getUserAvailableDiscQueue(0, 500);
    ASSERT_TRUE(waitForEvents(1));
    service.getUserSavedDiscQueue();
    ASSERT_TRUE(waitForEvents(2));
    service.getUserSavedDiscQueue();
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_EQ(storage().lastDiscQueueETag(), u"d2"_s);

    loaders->answer(u"/queues/disc"_s, FakeReply::ok(addAnswer("d3", queueItem(5, 1))));
    // An add needs this second answer: after the 201 it asks for the ratings of the created
    // titles, and its result event follows that.
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(5, u"Five"_s))));
    service.updateTitleInDiscQueue(title(5), 1, QString(), u"@title"_s);
    ASSERT_TRUE(waitForEvents(4));
    // The three listings are still among the recorded requests, but they went to longer paths, so
    // the first match here is the add.
    const Loader::Request post = loaders->requestsTo(u"/queues/disc"_s).first();
    EXPECT_EQ(post.method, Loader::Method::Post);
    EXPECT_EQ(addressOf(post), UserUrl + u"/queues/disc"_s);
    const QVariantMap body = sentOf(post);
    EXPECT_EQ(body.value(u"title_ref"_s), titleUrl(5));
    EXPECT_EQ(body.value(u"position"_s), u"1"_s);
    EXPECT_EQ(body.value(u"etag"_s), u"d2"_s);
    EXPECT_EQ(body.value(u"expand"_s), u"@title"_s);
    EXPECT_EQ(body.value(u"oauth_version"_s), u"1.0"_s);
    EXPECT_EQ(body.value(u"v"_s), u"2.0"_s);
    // The call passed an empty format, and the field is then left out rather than sent empty.
    EXPECT_FALSE(body.contains(u"format"_s));
    EXPECT_EQ(log.types().last(), u"updateDiscQueueResult"_s);
    EXPECT_EQ(storage().lastDiscQueueETag(), u"d3"_s); // every add answer gives the next one

    // No position given: 0; a format only when given; the instant queue has its own ETag.
    storage().setLastInstantQueueETag(u"i1"_s);
    loaders->answer(u"/queues/instant"_s, FakeReply::ok(addAnswer("i2", queueItem(6, 4))));
    loaders->answer(u"/queues/disc"_s, FakeReply::ok(addAnswer("d4", queueItem(6, 2))));
    service.updateTitleInInstantQueue(title(6));
    // Each add is awaited before the next call, because a call started while an add waits for its
    // ratings takes its place and the add would give no event.
    ASSERT_TRUE(waitForEvents(5));
    service.updateTitleInDiscQueue(title(6), 2, QueueParams::FORMAT_BLURAY);
    ASSERT_TRUE(waitForEvents(6));
    const QVariantMap instant = sentOf(loaders->requestsTo(u"/queues/instant"_s).first());
    EXPECT_EQ(instant.value(u"position"_s), u"0"_s);
    EXPECT_EQ(instant.value(u"etag"_s), u"i1"_s);
    // The earlier add that stored d3 is also in this list, so the Blu-ray one is the last.
    EXPECT_EQ(sentOf(loaders->requestsTo(u"/queues/disc"_s).last()).value(u"format"_s), u"Blu-ray"_s);
    EXPECT_EQ(storage().lastInstantQueueETag(), u"i2"_s);
}

// Checks made before sending must raise a fault with the right type and text, without address or
// parameters and without a request.
TEST_F(Queues, ACheckFaultNamesTheCallAndCarriesNoParameters)
{
    // An earlier request left its address and record behind; a check fault must not carry them.
    loaders->answer(u"/disc/available"_s, FakeReply::ok(listing({}, {})));
    service.getUserAvailableDiscQueue();
    ASSERT_TRUE(waitForEvents(1));

    struct Case
    {
        std::function<void(QueueService &)> call;
        QString type;
        QString detail;
        bool withUser;
    };
    const QString missingUser = u"Missing Netflix User, use the User Service and getUserInfo() prior to making this call."_s;
    // The rows without a user also fix the order of the checks. In the fifth one both user and
    // ETag are missing, and the fault names the user.
    const Case cases[] = {
        {[](QueueService &s) { s.updateTitleInDiscQueue(title(5), 1); }, u"updateDiscQueue"_s,
         u"Missing Netflix Etag, use the Queue Service and discQueueService() prior to making this call."_s, true},
        {[](QueueService &s) { s.updateTitleInInstantQueue(title(5), 1); }, u"updateInstantQueue"_s,
         u"Missing Netflix Etag, use the Queue Service and instantQueueService() prior to making this call."_s, true},
        {[](QueueService &s) { s.getUserInstantQueue(); }, u"instantQueue"_s, missingUser, false},
        {[](QueueService &s) { s.getUserSavedDiscQueue(); }, u"discQueue"_s, missingUser, false},
        {[](QueueService &s) { s.updateTitleInDiscQueue(title(5), 1); }, u"updateDiscQueue"_s, missingUser, false},
        {[](QueueService &s) { s.deleteTitleFromInstantQueueById(UserUrl + u"/queues/instant/available/5"_s); },
         u"deleteInstantQueue"_s, missingUser, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        storage().setUser(c.withUser ? subscriber() : nullptr);
        loaders->clear();
        log.events.clear();
        c.call(service);
        // There is no wait before this check: such a fault is raised inside the call itself,
        // before it returns.
        ASSERT_EQ(log.events.size(), 1u);
        const NetflixFaultEvent *fault = faultOf(log);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->serviceResultType(), c.type);
        EXPECT_EQ(fault->fault().faultDetail(), c.detail);
        EXPECT_TRUE(fault->url().isEmpty());
        EXPECT_TRUE(fault->params().isEmpty());
        // Settling first gives a request that goes out later than the fault time to show up in the
        // list.
        settle();
        EXPECT_TRUE(loaders->requests().isEmpty());
    }
}

// A remove goes to the address of the entry as a GET, with the deletion named in its fields, and
// answers with the id of the removed entry.
TEST_F(Queues, ARemoveIsASignedDeleteOfTheEntryItself)
{
    const QString entry = UserUrl + u"/queues/disc/available/7"_s;
    loaders->answer(u"/available/7"_s, FakeReply::ok("<status><status_code>200</status_code><message>Title deleted from queue</message></status>"));
    service.deleteTitleFromDiscQueueById(entry);
    ASSERT_TRUE(waitForEvents(1));
    const Loader::Request &sent = loaders->requests().first();
    EXPECT_EQ(sent.method, Loader::Method::Get);
    EXPECT_EQ(addressOf(sent), entry);
    const QVariantMap wire = sentOf(sent);
    EXPECT_EQ(wire.value(u"method"_s), u"delete"_s);
    EXPECT_EQ(wire.value(u"queueId"_s), entry);
    // The caller set no paging, yet the fields are sent with a start of 0 and a size of 25.
    EXPECT_EQ(wire.value(u"start_index"_s), u"0"_s);
    EXPECT_EQ(wire.value(u"max_results"_s), u"25"_s);
    EXPECT_EQ(wire.value(u"sort"_s), u"queue_sequence"_s);
    EXPECT_EQ(log.types(), QStringList{u"deleteDiscQueueResult"_s});
    // The status answer names no entry, so the address in the result is the one the caller passed
    // in.
    EXPECT_EQ(resultOf<QStringList>(log), QStringList{entry});

    // No entry: nothing sent, nothing heard.
    loaders->clear();
    log.events.clear();
    // A new item has no id, and the call ends silently. This differs from a catalog title without
    // a state, for which a remove raises a fault.
    service.deleteTitleFromInstantQueue(std::make_shared<QueueItemVO>());
    settle();
    EXPECT_TRUE(loaders->requests().isEmpty());
    EXPECT_TRUE(log.events.empty());
}

// Covers both sources of an address: the queues link held by the user and an entry id handed to a
// remove. Each of the three calls must end in an Address Error.
TEST_F(Queues, AddressesFromAnswersMustLieOnTheServiceHost)
{
    // Listing addresses are built from this link, so a subscriber whose link points to another
    // host must be refused even though the call names no address.
    auto elsewhere = subscriber();
    elsewhere->queuesLink = u"https://collector.example/u1/queues"_s;
    storage().setUser(elsewhere);
    service.getUserAvailableDiscQueue();
    // The proper subscriber is put back so that the next two calls can fail only because of the id
    // they are given.
    storage().setUser(subscriber());
    service.deleteTitleFromDiscQueueById(u"https://collector.example/u1/queues/disc/available/7"_s);
    service.deleteTitleFromDiscQueueById(u"http://api.test/api/users/u1/queues/disc/available/7"_s); // another scheme
    ASSERT_EQ(log.events.size(), 3u);
    for (const auto &event : log.events) {
        // Every event is cast separately; a result among them would give null and fail the
        // assertion.
        const auto *fault = dynamic_cast<const NetflixFaultEvent *>(event.get());
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->fault().faultString(), u"Address Error"_s);
        EXPECT_TRUE(fault->params().isEmpty()); // nothing was signed
    }
    settle();
    EXPECT_TRUE(loaders->requests().isEmpty());
}

// Entries and ratings must be paired by title, not by place. Pairing by place would give entry 7
// the name "Nine", since the ratings list title 9 first.
TEST_F(Queues, AnAddTakesEachTitlesDetailsFromItsOwnRating)
{
    // Without a stored tag the add would end in a fault before anything is sent.
    storage().setLastDiscQueueETag(u"d1"_s);
    // The ratings answer leaves title 8 out and lists the others in another order.
    loaders->answer(u"/queues/disc"_s, FakeReply::ok(addAnswer("d2", queueItem(7, 3) + queueItem(8, 4) + queueItem(9, 5))));
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(9, u"Nine"_s) + ratingsItem(7, u"Seven"_s))));
    service.updateTitleInDiscQueue(title(7), 3, QString(), u"@title,@box_art"_s);
    ASSERT_TRUE(waitForEvents(1));

    // One ratings request covers all created entries. The call named title 7 alone, but the answer
    // created 7, 8 and 9, so three titles are asked for in entry order, with max_results 3.
    const QVariantMap asked = sentOf(loaders->requestsTo(u"/ratings/title"_s).first());
    EXPECT_EQ(asked.value(u"title_refs"_s), QString(titleUrl(7) + u',' + titleUrl(8) + u',' + titleUrl(9)));
    EXPECT_EQ(asked.value(u"max_results"_s), u"3"_s);
    EXPECT_EQ(asked.value(u"expand"_s), u"@title,@box_art"_s);

    ASSERT_EQ(log.types(), QStringList{u"updateDiscQueueResult"_s});
    const auto *event = log.last<NetflixResultEvent>();
    ASSERT_TRUE(event->rawXML());
    // The document attached to the event is that of the ratings answer, the last one received, and
    // not the status answer of the add.
    EXPECT_STREQ(event->rawXML()->document_element().name(), "ratings");
    const Entries entries = event->result().value<Entries>();
    ASSERT_EQ(entries.size(), 3);
    // These are the expected names in entry order. For i = 1 the entry is 8 at position 4, and its
    // name is empty because no rating came for it.
    const QString names[] = {u"Seven, the full title"_s, QString(), u"Nine, the full title"_s};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i]->id(), UserUrl + u"/queues/disc/available/"_s + QString::number(7 + i));
        EXPECT_EQ(entries[i]->queuePosition(), 3 + i);
        EXPECT_EQ(entries[i]->netflixId(), titleUrl(7 + i));
        EXPECT_EQ(entries[i]->titleRegular(), names[i]); // the unrated entry stays, unmerged
    }
}

// The titles are already in the queue when the ratings request fails, so the add must still report
// success with its three entries and must not raise a fault.
TEST_F(Queues, AnAddWhoseRatingsFailStillAnswersWithItsEntries)
{
    storage().setLastDiscQueueETag(u"d1"_s);
    loaders->answer(u"/queues/disc"_s, FakeReply::ok(addAnswer("d2", queueItem(7, 1) + queueItem(8, 2) + queueItem(9, 3))));
    loaders->answer(u"/ratings/title"_s, FakeReply::httpError(500));
    service.updateTitleInDiscQueue(title(7), 1);
    ASSERT_TRUE(waitForEvents(1));
    // Gives a second event, such as a fault after the result, time to arrive before the log is
    // checked for exactly one.
    settle();
    ASSERT_EQ(log.types(), QStringList{u"updateDiscQueueResult"_s});
    const auto *event = log.last<NetflixResultEvent>();
    // The document would have come from the ratings answer, and here there was none.
    EXPECT_FALSE(event->rawXML());
    EXPECT_EQ(event->result().value<Entries>().size(), 3);
}

// While an add waits for its ratings, a new call may start on the same service. The late ratings
// answer must then neither raise an event nor replace the newer result.
TEST_F(Queues, AnAddOvertakenByAnotherCallNeverAnswersAsThatCall)
{
    storage().setLastDiscQueueETag(u"d1"_s);
    loaders->answer(u"/queues/disc"_s, FakeReply::ok(addAnswer("d2", queueItem(7, 1))));
    FakeReply slowRatings = FakeReply::ok(ratings(ratingsItem(7, u"Seven"_s)));
    // The delay holds the add between its two requests long enough for the next call to start.
    slowRatings.delayMs = 150;
    loaders->answer(u"/ratings/title"_s, slowRatings);
    service.updateTitleInDiscQueue(title(7), 1);
    // Waiting for the ratings request, not for an event, makes sure the add itself has been
    // answered and is now in its second step.
    ASSERT_TRUE(waitFor([&] { return loaders->requestsTo(u"/ratings/title"_s).size() == 1; }));

    // A listing starts while the add waits for its ratings.
    loaders->answer(u"/disc/available"_s, FakeReply::ok(listing("d2", queueItem(7, 1) + queueItem(8, 2))));
    service.getUserAvailableDiscQueue();
    ASSERT_TRUE(waitForEvents(1));
    QTest::qWait(300); // past the ratings answer
    ASSERT_EQ(log.types(), QStringList{u"discQueueResult"_s});
    // The listing has two entries and the overtaken add one, so the size tells whose result this
    // is.
    EXPECT_EQ(resultOf<Entries>(log).size(), 2);
    EXPECT_EQ(service.lastResult().value<Entries>().size(), 2);

    // A second add replaces the first: only its result arrives.
    log.events.clear();
    loaders->answer(u"/queues/disc"_s, FakeReply::ok(addAnswer("d3", queueItem(7, 1))));
    loaders->answer(u"/queues/disc"_s, FakeReply::ok(addAnswer("d4", queueItem(8, 1))));
    loaders->answer(u"/ratings/title"_s, slowRatings);
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(8, u"Eight"_s))));
    service.updateTitleInDiscQueue(title(7), 1);
    // The ratings request of the first part is still recorded, so the one sent by this add makes
    // two.
    ASSERT_TRUE(waitFor([&] { return loaders->requestsTo(u"/ratings/title"_s).size() == 2; }));
    service.updateTitleInDiscQueue(title(8), 1);
    ASSERT_TRUE(waitForEvents(1));
    QTest::qWait(300);
    ASSERT_EQ(log.types(), QStringList{u"updateDiscQueueResult"_s});
    // The slow answer would have brought "Seven"; "Eight" shows that the second add got its own
    // ratings.
    EXPECT_EQ(resultOf<Entries>(log).first()->titleShort(), u"Eight"_s);
}

// A logout or another subscriber cancels the call: an add or move waiting for its ratings ends
// with it, for the disc and the instant queue alike.
TEST_F(Queues, ACancelEndsAnAddThatWaitsForItsRatings)
{
    // Both rounds use the same service, so a cancel in the first must also leave it able to run
    // the add of the second.
    for (const bool disc : {true, false}) {
        SCOPED_TRACE(disc ? "disc" : "instant");
        log.events.clear();
        storage().setLastDiscQueueETag(u"d1"_s);
        storage().setLastInstantQueueETag(u"i1"_s);
        loaders->answer(disc ? u"/queues/disc"_s : u"/queues/instant"_s, FakeReply::ok(addAnswer("e2", queueItem(7, 1))));
        FakeReply slowRatings = FakeReply::ok(ratings(ratingsItem(7, u"Seven"_s)));
        slowRatings.delayMs = 100;
        loaders->answer(u"/ratings/title"_s, slowRatings);
        // Requests are not cleared between rounds, so the wait below counts from here: from 0 in
        // the first round and from 1 in the second.
        const qsizetype asked = loaders->requestsTo(u"/ratings/title"_s).size();
        if (disc)
            service.updateTitleInDiscQueue(title(7), 1);
        else
            service.updateTitleInInstantQueue(title(7), 1);
        ASSERT_TRUE(waitFor([&] { return loaders->requestsTo(u"/ratings/title"_s).size() == asked + 1; }));

        // Taken just before the cancel, so that a rise can only come from the call below.
        const int cancels = loaders->cancels();
        service.cancel();
        EXPECT_GT(loaders->cancels(), cancels) << "the ratings request was cancelled";
        QTest::qWait(250); // past the ratings answer
        // A cancel is silent: neither a result nor a fault may follow.
        EXPECT_TRUE(log.events.empty()) << log.types().join(u',').toStdString();
    }
}

// HTTP 412 means that a precondition failed, here the ETag sent with the add. The fault keeps that
// status but gives the queue's own text as detail.
TEST_F(Queues, AStaleETagIsRefusedWithTheQueueText)
{
    storage().setLastDiscQueueETag(u"d1"_s);
    loaders->answer(u"/queues/disc"_s, FakeReply::httpError(412));
    service.updateTitleInDiscQueue(title(7), 1);
    ASSERT_TRUE(waitForEvents(1));
    const NetflixFaultEvent *fault = faultOf(log);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->fault().faultDetail(), u"Title already in queue"_s);
    EXPECT_EQ(fault->fault().httpStatus(), 412);
    EXPECT_EQ(fault->serviceResultType(), u"updateDiscQueue"_s);
    // The refusal brought no new tag, so the stored one stays as it was.
    EXPECT_EQ(storage().lastDiscQueueETag(), u"d1"_s);
}

// Looks up entry ids from the different records a caller may hold, then uses the same records for
// removes.
TEST_F(Queues, QueueEntriesAreFoundInATitlesState)
{
    // Each state item belongs to exactly one queue here, as the instant flag is the opposite of
    // the disc flag.
    const auto stateItem = [](bool disc, const QString &queueId) {
        auto item = std::make_shared<TitleStateItemVO>();
        item->isDisc = disc;
        item->isInstant = !disc;
        item->queueId = queueId;
        return item;
    };
    auto stated = title(5);
    stated->titleState() = std::make_shared<TitleStateVO>();
    stated->titleState()->titleStates = makeSharedList<TitleStateItemVO>();
    stated->titleState()->titleStates->append(stateItem(true, u"disc-entry"_s));
    stated->titleState()->titleStates->append(stateItem(false, u"instant-entry"_s));
    auto queued = std::make_shared<QueueItemVO>();
    queued->id() = u"own-entry"_s;
    auto stateless = title(6);
    // This title has a state but no list was put into it, unlike the stateless one above; both
    // must give an empty id.
    auto empty = title(7);
    empty->titleState() = std::make_shared<TitleStateVO>();

    // The disc item comes first in the list, so finding the instant one shows that the flag
    // decides and not the place.
    EXPECT_EQ(QueueService::getInstantQueueId(stated), u"instant-entry"_s);
    EXPECT_EQ(QueueService::getDvdQueueId(stated), u"disc-entry"_s);
    // A queue item needs no title state: its own id is the entry.
    EXPECT_EQ(QueueService::getInstantQueueId(queued), u"own-entry"_s);
    EXPECT_TRUE(QueueService::getInstantQueueId(stateless).isEmpty());
    EXPECT_TRUE(QueueService::getDvdQueueId(empty).isEmpty());
    EXPECT_TRUE(QueueService::getDvdQueueId(nullptr).isEmpty());

    // With no state there is no entry to remove, and the fault is raised within the call, so no
    // wait is needed.
    service.deleteCatalogTitleFromInstantQueue(stateless);
    ASSERT_EQ(log.events.size(), 1u);
    const NetflixFaultEvent *fault = faultOf(log);
    EXPECT_EQ(fault->fault().faultCode(), u"unknown"_s);
    EXPECT_EQ(fault->fault().faultString(), u"Missing Title State"_s);
    EXPECT_EQ(fault->serviceResultType(), u"deleteInstantQueue"_s);

    const QString entry = UserUrl + u"/queues/disc/available/5"_s;
    // The first state item is the disc one. Its plain text id is replaced by a real address,
    // because a remove accepts only addresses on the service host.
    stated->titleState()->titleStates->first()->queueId = entry;
    loaders->answer(u"/available/5"_s, FakeReply::ok("<status><status_code>200</status_code></status>"));
    service.deleteCatalogTitleFromDiscQueue(stated);
    // The fault from the remove above is still in the log, so the result is the second event.
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(resultOf<QStringList>(log), QStringList{entry});
}

} // namespace
