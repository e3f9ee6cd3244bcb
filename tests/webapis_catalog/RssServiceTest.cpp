/*
 * Tests a service that answers a page in two steps: it loads an RSS feed of title links, then asks
 * the predicted ratings call about the titles of the wanted page. Feed answers are queued by path,
 * while a fallback builds ratings answers from the title_refs of the request itself. feedLoads()
 * and refsOfLastRatingsCall() separate the recorded requests by step, which shows whether a page
 * came from the cached feed or from a new load. The seen mark ties each answered() to the call
 * just made, so a call that should give an event is followed by its own answered().
 */
#include "CatalogFixture.h"

#include "webapis/services/RssService.h"
#include "webapis/vo/RatingsItemVO.h"

using namespace Qt::StringLiterals;

namespace {

using Ratings = QList<std::shared_ptr<RatingsItemVO>>;

const QString kPredicted = u"/ratings/title/predicted"_s;

// Items are numbered from 1 and the number is part of the address, so a title's place in the feed
// can be read from its link. The channel has a link of its own that must not count as a title.
// With 0 items the feed is well formed but empty.
QByteArray rss(int items)
{
    QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed</title><link>https://www.test/web</link>";
    for (int i = 1; i <= items; ++i)
        xml += "<item><title>" + QByteArray::number(i) + "</title><link>" + CatalogFixture::titleUrl(i).toUtf8()
             + "</link></item>";
    return xml + "</channel></rss>";
}

// The ratings call answers one entry per title asked about, in order, as the API does.
FakeReply ratingsFor(const Loader::Request &request)
{
    QByteArray xml = "<ratings>";
    const QString refs = CatalogFixture::queryOf(request).value(u"title_refs"_s).toString();
    // A request without title_refs gives an empty string here. Skipping empty parts turns that
    // into no entries instead of one entry with an empty id.
    for (const QString &ref : refs.split(u',', Qt::SkipEmptyParts))
        xml += "<ratings_item><id>" + ref.toUtf8() + "/rating</id><predicted_rating>3.5</predicted_rating></ratings_item>";
    return FakeReply::ok(xml + "</ratings>");
}

class RssServiceTest : public CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        // The ratings call belongs to a user: with none signed in, a page ends in "User Error"
        // even though its feed was read.
        signIn();
        // Answers whatever a test has not queued. Ratings requests get matching entries, and any
        // other address gets a 404, so a feed load the test did not plan for does not pass for a
        // good one.
        loaders->setFallback([](const Loader::Request &request) {
            return request.url.path().endsWith(kPredicted) ? ratingsFor(request) : FakeReply::httpError(404);
        });
        for (const QString &type : {NetflixResultEvent::TOP_100_RESULT, NetflixResultEvent::NEW_RELEASES_RESULT,
                                    NetflixResultEvent::NEW_INSTANT_RESULT, NetflixResultEvent::FEED_RESULT,
                                    NetflixFaultEvent::FAULT})
            log.listen(service, type);
    }
    // Waits for an event after the ones already looked at; a check's fault comes within the call.
    bool answered()
    {
        const bool arrived = waitFor([&] { return log.events.size() > seen; });
        // The mark moves to the full size, not by one, so events that arrive together count as one
        // answer. It also moves when the wait fails.
        seen = log.events.size();
        return arrived;
    }
    // Everything but the ratings calls counts as a feed load, including a request for the clock.
    QList<Loader::Request> feedLoads() const
    {
        QList<Loader::Request> loads;
        for (const Loader::Request &request : loaders->requests()) {
            if (!request.url.path().endsWith(kPredicted))
                loads.append(request);
        }
        return loads;
    }
    // The list is empty both when no ratings call was made and when the last one had no
    // title_refs. A test that must tell these apart counts requestsTo(kPredicted) as well.
    QStringList refsOfLastRatingsCall() const
    {
        const auto calls = loaders->requestsTo(kPredicted);
        return calls.isEmpty() ? QStringList()
                               : queryOf(calls.last()).value(u"title_refs"_s).toString().split(u',', Qt::SkipEmptyParts);
    }
    static QStringList titles(int from, int to)
    {
        QStringList urls;
        for (int i = from; i <= to; ++i)
            urls.append(titleUrl(i));
        return urls;
    }

    RssService service;
    EventLog log;
    size_t seen = 0;
};

} // namespace

TEST_F(RssServiceTest, AGenreFeedIsLoadedAsItIsAndResolvedToRatedTitles)
{
    loaders->answer(u"/Top25RSS"_s, FakeReply::ok(rss(25)));
    service.getFeedByName(RssService::TOP_25_IN_COMEDY(), 0, 10, u"@title"_s);
    ASSERT_TRUE(answered());

    ASSERT_EQ(feedLoads().size(), 1);
    // The whole encoded address is compared, so a version, a signature or paging values added to
    // the feed's address would fail here.
    EXPECT_EQ(QString::fromLatin1(feedLoads().first().url.toEncoded()), RssBase + u"/Top25RSS?gid=307"_s);
    const auto *event = log.last<NetflixResultEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type(), NetflixResultEvent::FEED_RESULT);
    const Ratings ratings = event->result().value<Ratings>();
    ASSERT_EQ(ratings.size(), 10);
    // A page of 10 from index 0 holds titles 1 to 10, so the last entry, at index 9, belongs to
    // title 10.
    EXPECT_EQ(ratings[9]->id(), titleUrl(10) + u"/rating"_s);
    EXPECT_DOUBLE_EQ(ratings[0]->predictedRating(), 3.5);
    // The result goes out as the feed's own event: the address and parameters of the ratings
    // request behind it are not passed on, though the raw XML is set.
    EXPECT_TRUE(event->url().isEmpty());
    EXPECT_TRUE(event->params().isEmpty());
    EXPECT_TRUE(event->rawXML());

    const auto ratingsCall = loaders->requestsTo(kPredicted);
    ASSERT_EQ(ratingsCall.size(), 1);
    EXPECT_TRUE(isSigned(ratingsCall.first()));
    EXPECT_EQ(queryOf(ratingsCall.first()).value(u"expand"_s), u"@title"_s);
    // The total is the length of the feed, 25, and not the 10 ratings of this page.
    EXPECT_EQ(service.numberOfResults(), 25);
    EXPECT_EQ(service.currentIndex(), 0);
    EXPECT_EQ(service.resultsPerPage(), 10);
}

TEST_F(RssServiceTest, PagesOfTheLastFeedComeFromItsCache)
{
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(100)));
    service.getTop100(0, 25);
    ASSERT_TRUE(answered());
    EXPECT_EQ(refsOfLastRatingsCall(), titles(1, 25));
    // The start index counts from 0 and the titles from 1, so start 25 with size 25 means titles
    // 26 to 50.
    service.getTop100(25, 25);
    ASSERT_TRUE(answered());
    EXPECT_EQ(refsOfLastRatingsCall(), titles(26, 50));
    EXPECT_EQ(feedLoads().size(), 1);
    EXPECT_EQ(loaders->requestsTo(kPredicted).size(), 2);
    EXPECT_EQ(service.numberOfResults(), 100);
    EXPECT_EQ(service.currentIndex(), 25);
    EXPECT_EQ(resultOf<Ratings>(log).size(), 25);
}

TEST_F(RssServiceTest, TheRatingsCallAsksForEveryTitleOfThePage)
{
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(100)));
    // All rounds page through one feed of 100 titles. In the second the limit lowers both the
    // titles sent and the reported page size to 75. In the third, start 90 leaves only titles 91
    // to 100, so 10 are sent while the page size stays at the 25 asked for.
    const struct
    {
        int start;
        int pageSize;
        int sent;  // titles of the page, and the ratings call's page size
        int perPage;
    } cases[] = {
        {0, 50, 50, 50},
        {0, 100, 75, 75}, // a feed page holds 75 titles at most
        {90, 25, 10, 25},
    };
    for (const auto &c : cases) {
        service.getTop100(c.start, c.pageSize);
        ASSERT_TRUE(answered());
        EXPECT_EQ(refsOfLastRatingsCall().size(), c.sent) << c.pageSize;
        // The ratings call pages its answer too, so its max_results has to match the number of
        // titles named in the request.
        EXPECT_EQ(queryOf(loaders->requestsTo(kPredicted).last()).value(u"max_results"_s), QString::number(c.sent));
        EXPECT_EQ(resultOf<Ratings>(log).size(), c.sent);
        EXPECT_EQ(service.resultsPerPage(), c.perPage);
    }
}

TEST_F(RssServiceTest, SwitchingFeedsLoadsEachAnew)
{
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(3)));
    loaders->answer(u"/NewReleasesRSS"_s, FakeReply::ok(rss(2)));
    // Queued a second time because the cache holds one feed: new releases take the place of the
    // top 100, and going back needs another load.
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(3)));
    service.getTop100();
    ASSERT_TRUE(answered());
    service.getNewReleases();
    ASSERT_TRUE(answered());
    EXPECT_EQ(log.types().last(), NetflixResultEvent::NEW_RELEASES_RESULT);
    service.getTop100();
    ASSERT_TRUE(answered());
    QStringList loaded;
    for (const Loader::Request &request : feedLoads())
        loaded.append(request.url.toString());
    EXPECT_EQ(loaded, (QStringList{RssBase + u"/Top100RSS"_s, RssBase + u"/NewReleasesRSS"_s, RssBase + u"/Top100RSS"_s}));
}

TEST_F(RssServiceTest, FeedAddressesByType)
{
    loaders->answer(u"/NewWatchInstantlyRSS"_s, FakeReply::ok(rss(1)));
    service.getNewInstant();
    ASSERT_TRUE(answered());
    // This feed lies directly under the web site's address, not under RssBase like the others.
    EXPECT_EQ(feedLoads().last().url.toString(), WebSite + u"/NewWatchInstantlyRSS"_s);
    EXPECT_EQ(log.types().last(), NetflixResultEvent::NEW_INSTANT_RESULT);

    loaders->answer(u"/Top25RSS"_s, FakeReply::ok(rss(1)));
    // An empty name asks for the plain feed, so the address carries no gid.
    service.getFeedByName(QString());
    ASSERT_TRUE(answered());
    EXPECT_EQ(feedLoads().last().url.toString(), RssBase + u"/Top25RSS"_s);
}

TEST_F(RssServiceTest, AFailedLoadLeavesTheCacheAndIsTriedAgain)
{
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(5)));
    // Two answers for the same path are used in the order they were queued: the first load fails
    // and the second succeeds.
    loaders->answer(u"/NewReleasesRSS"_s, FakeReply::httpError(500));
    loaders->answer(u"/NewReleasesRSS"_s, FakeReply::ok(rss(2)));
    service.getTop100();
    ASSERT_TRUE(answered());
    service.getNewReleases();
    ASSERT_TRUE(answered());
    ASSERT_TRUE(faultOf(log));
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"IO Service Error: newReleases Error"_s);
    EXPECT_EQ(faultOf(log)->fault().faultDetail(), u"Internal error"_s);

    // The same feed is asked for again. Had the failed load been recorded as the cached feed, this
    // call would find no titles to serve and send no third load.
    service.getNewReleases();
    ASSERT_TRUE(answered());
    EXPECT_EQ(feedLoads().size(), 3);
    EXPECT_EQ(refsOfLastRatingsCall(), titles(1, 2));

    // The cache still holds the last feed read.
    service.getNewReleases(1, 25);
    ASSERT_TRUE(answered());
    EXPECT_EQ(feedLoads().size(), 3);
}

TEST_F(RssServiceTest, OnlyTheLatestRequestIsAnswered)
{
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(30)));
    service.getTop100();
    ASSERT_TRUE(answered());

    // A cached page while another feed loads: the load is cancelled.
    loaders->answer(u"/NewReleasesRSS"_s, FakeReply::pending());
    service.getNewReleases();
    // The cached feed has 30 titles, so a page of 25 from index 25 holds the last 5, which is the
    // size checked below.
    service.getTop100(25, 25);
    ASSERT_TRUE(answered());
    // Keeps the event loop running after the answer, so a late event of the cancelled load would
    // appear as a third entry.
    QTest::qWait(30);
    EXPECT_EQ(log.types(), (QStringList{NetflixResultEvent::TOP_100_RESULT, NetflixResultEvent::TOP_100_RESULT}));
    EXPECT_EQ(resultOf<Ratings>(log).size(), 5);

    // A ratings answer still on its way when another request starts is not passed on.
    FakeReply slow = ratingsFor(Loader::Request{QUrl(u"https://api.test/?title_refs=a"_s)});
    slow.delayMs = 40;
    loaders->answer(kPredicted, slow);
    service.getTop100(0, 1);
    // Left pending so that this request gives no event of its own. A third event could then only
    // be the slow ratings answer, which is due after 40 ms and well within the 80 ms waited.
    loaders->answer(u"/NewReleasesRSS"_s, FakeReply::pending());
    service.getNewReleases();
    QTest::qWait(80);
    EXPECT_EQ(log.events.size(), 2u);
}

// A cancel ends a page whose feed is in and whose ratings are on their way.
TEST_F(RssServiceTest, ACancelEndsThePagesRatingsCall)
{
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(30)));
    FakeReply slow = ratingsFor(Loader::Request{QUrl(u"https://api.test/?title_refs=a"_s)});
    slow.delayMs = 100;
    loaders->answer(kPredicted, slow);
    service.getTop100();
    // Waits for the ratings request instead of an event: once it is out, the feed has been read
    // and the answer is still 100 ms away, which is the moment the cancel has to hit.
    ASSERT_TRUE(waitFor([&] { return loaders->requestsTo(kPredicted).size() == 1; }));

    // Compared as a rise, since cancels may have been counted before this point.
    const int cancels = loaders->cancels();
    service.cancel();
    EXPECT_GT(loaders->cancels(), cancels) << "the ratings request was cancelled";
    QTest::qWait(250); // past the ratings answer
    EXPECT_TRUE(log.events.empty()) << log.types().join(u',').toStdString();

    // The next page is served as usual.
    service.getTop100(0, 5);
    ASSERT_TRUE(answered());
    EXPECT_EQ(log.types(), QStringList{NetflixResultEvent::TOP_100_RESULT});
}

TEST_F(RssServiceTest, APagePastTheEndStillAsksTheRatings)
{
    loaders->answer(u"/Top25RSS"_s, FakeReply::ok(rss(0)));
    service.getFeedByName(RssService::TOP_25_IN_DRAMA(), 25);
    ASSERT_TRUE(answered());
    ASSERT_EQ(loaders->requestsTo(kPredicted).size(), 1);
    // An empty page leaves the key out instead of sending it empty, and the call still ends in a
    // result event, not in a fault.
    EXPECT_FALSE(queryOf(loaders->requestsTo(kPredicted).first()).contains(u"title_refs"_s));
    EXPECT_TRUE(log.last<NetflixResultEvent>());
    EXPECT_EQ(service.numberOfResults(), 0);
}

TEST_F(RssServiceTest, FaultsOfTheRatingsCallComeOutUnchanged)
{
    // Without a user the feed still loads, as it needs none. It is the ratings call's own check
    // that fails afterwards.
    storage().setUser(nullptr);
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(3)));
    service.getTop100();
    ASSERT_TRUE(answered());
    const auto *fault = faultOf(log);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->fault().faultString(), u"User Error"_s);
    // The type is that of the ratings call and not of the feed asked for, so a listener cannot
    // tell from it which feed was behind the fault.
    EXPECT_EQ(fault->serviceResultType(), u"predictedRating"_s);

    signIn();
    loaders->answer(kPredicted, FakeReply::httpError(403));
    service.getTop100();
    ASSERT_TRUE(answered());
    ASSERT_TRUE(faultOf(log));
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"IO Service Error: predictedRating Error"_s);
    // Unlike a result, a fault keeps the address and parameters of the ratings request, here with
    // all three titles of the feed.
    EXPECT_EQ(faultOf(log)->url(), RestBase + u"users/u1/ratings/title/predicted"_s);
    EXPECT_EQ(faultOf(log)->params().value(u"title_refs"_s).toString(), titles(1, 3).join(u','));
}

TEST_F(RssServiceTest, AnswersThatAreNoFeedEndInAFault)
{
    // The first body is well-formed XML with an Error element, whose markup becomes the fault
    // text. The second breaks off in the middle of an item and cannot be parsed, which gives the
    // general "Answer Error".
    const struct
    {
        QByteArray body;
        QString string;
    } cases[] = {
        {"<rss><Error><Message>Feed unavailable</Message></Error></rss>", u"<Error><Message>Feed unavailable</Message></Error>"_s},
        {"<rss><channel><item>", u"Answer Error"_s},
    };
    for (const auto &c : cases) {
        // A new answer is queued for each round. A bad answer must not be kept as the feed, or the
        // second round would not get to read its own body.
        loaders->answer(u"/Top100RSS"_s, FakeReply::ok(c.body));
        service.getTop100();
        ASSERT_TRUE(answered());
        ASSERT_TRUE(faultOf(log));
        EXPECT_EQ(faultOf(log)->fault().faultString(), c.string);
    }
    EXPECT_TRUE(loaders->requestsTo(kPredicted).isEmpty());
}

TEST_F(RssServiceTest, WithoutTheConsumerKeyNothingIsLoadedOrServed)
{
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(3)));
    service.getTop100();
    ASSERT_TRUE(answered());
    // The first page already took a feed load and a ratings call, so the later count is compared
    // with this one and not with zero.
    const qsizetype before = loaders->requests().size();
    storage().setKey(QString());
    // Titles 2 and 3 are in the cached feed and would need no load. The fault shows that the key
    // is checked before the cache is used.
    service.getTop100(1, 2);
    ASSERT_TRUE(answered());
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"OAuth Error"_s);
    QTest::qWait(20);
    EXPECT_EQ(loaders->requests().size(), before);
}

TEST_F(RssServiceTest, ARefusedFeedIsMeasuredAgainstTheClockOnce)
{
    // The answers follow the expected path: the feed is refused with 401, the server's time is
    // fetched, and the feed is asked for again. The refusal stays inside the service, so the log
    // holds one result and no fault.
    loaders->answer(u"/Top100RSS"_s, FakeReply::httpError(401));
    loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok("<server_time>1700000100</server_time>"));
    loaders->answer(u"/Top100RSS"_s, FakeReply::ok(rss(4)));
    service.getTop100();
    ASSERT_TRUE(answered());
    EXPECT_EQ(log.types(), QStringList{NetflixResultEvent::TOP_100_RESULT});
    EXPECT_EQ(feedLoads().size(), 3); // feed, clock, feed again
    EXPECT_EQ(refsOfLastRatingsCall(), titles(1, 4));
}
