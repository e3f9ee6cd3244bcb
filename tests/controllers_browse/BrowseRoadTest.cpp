/*
 * Follows a browse request through the application's own wiring, with only the network faked. A
 * case selects a node of the genre tree, asks the browse model for a page, and checks the request
 * that went out and what the model then holds. Genre nodes go to the catalog's title lists and
 * feed nodes to RSS addresses; both report back into the same model. The context has to be started
 * before a node can be looked up, because the start builds the tree.
 */
#include "webapis_services/SignedInFixture.h"
#include "support/GenreTreePath.h"

#include "app/VandryContext.h"
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/ContextEvent.h"
#include "models/BrowseModel.h"
#include "models/UserModel.h"
#include "services/BrowseCategoryService.h"
#include "utils/TransformUtil.h"
#include "webapis/vo/RatingsItemVO.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

using Node = std::shared_ptr<CategoryVO>;

// The end of the address that predicted ratings are asked at.
const QString Predicted = u"/ratings/title/predicted"_s;

// A catalog page. count is the total the server claims and is independent of the entries sent:
// odata(120, 25, 25) claims 120 titles and carries e25 to e49.
QByteArray odata(int count, int first, int entries)
{
    QByteArray xml = "<feed xmlns=\"http://www.w3.org/2005/Atom\""
                     " xmlns:d=\"http://schemas.microsoft.com/ado/2007/08/dataservices\""
                     " xmlns:m=\"http://schemas.microsoft.com/ado/2007/08/dataservices/metadata\">"
                     "<title>Titles</title><m:count>"
                   + QByteArray::number(count) + "</m:count>";
    for (int i = first; i < first + entries; ++i)
        xml += "<entry><id>e" + QByteArray::number(i) + "</id><m:properties><d:Name>Title " + QByteArray::number(i)
             + "</d:Name></m:properties></entry>";
    return xml + "</feed>";
}

// A feed with no total of its own. Its items are numbered from 1, so the item at index 25 links to
// title 26.
QByteArray rss(int items)
{
    QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed</title>";
    for (int i = 1; i <= items; ++i)
        xml += "<item><title>" + QByteArray::number(i) + "</title><link>" + SignedInFixture::titleUrl(i).toUtf8()
             + "</link></item>";
    return xml + "</channel></rss>";
}

// The predicted ratings of the titles asked about, in order, as the API answers.
FakeReply ratingsFor(const Loader::Request &request)
{
    QByteArray xml = "<ratings>";
    // A request without title_refs yields an empty text, and the loop then adds no ratings.
    const QString refs = SignedInFixture::sentOf(request).value(u"title_refs"_s).toString();
    for (const QString &ref : refs.split(u',', Qt::SkipEmptyParts))
        xml += "<ratings_item><id>" + ref.toUtf8() + "/rating</id>"
             + SignedInFixture::titleLink(ref.section(u'/', -1).toInt())
             + "<predicted_rating>3.5</predicted_rating></ratings_item>";
    return FakeReply::ok(xml + "</ratings>");
}

// The application's own wiring over a fake network, from a node selected in the browse model to
// its page of titles.
class BrowseRoad : public SignedInFixture
{
protected:
    // Sends Qt's standard locations to test directories, so the cases do not touch the user's own
    // settings. It runs before the first fixture object, and with it the first context, is made.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    // The order matters: the base fixture first, then the emptied store, then the start.
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // Before the start, so the browse model reads nothing an earlier case stored.
        injector().get<KeyValueStore>().clear();
        context.start();
    }

    Injector &injector() { return context.injector(); }
    EventDispatcher &bus() { return context.eventDispatcher(); }
    BrowseModel &model() { return injector().get<BrowseModel>(); }

    // Walks down the tree by the nodes' names. It needs the tree that the start has built.
    Node at(const QStringList &path) { return genreNodeAt(model().mainGenre(), path); }

    // Selects the node and asks for its page, until the answer or the failure arrived.
    bool browse(const Node &node, int startIndex = 0)
    {
        // The node is selected first because getModelData() takes only the start index and works
        // on the selection.
        model().setSelectedGenre(node);
        model().getModelData(startIndex);
        // A failure ends the loading as well, so true means finished, not succeeded; callers check
        // the outcome themselves.
        return waitFor([&] { return !model().loading(); });
    }

    // A node that is not part of the tree: it has a name and a genre, but no parent and no filter.
    static Node madeFromTitle(const QString &genre)
    {
        auto node = std::make_shared<CategoryVO>();
        node->term = genre;
        node->genre = genre;
        return node;
    }

    // GoogleTest makes a new fixture object for each case, so each case gets its own context,
    // models and bus.
    VandryContext context{nullptr, false};
};

} // namespace

TEST_F(BrowseRoad, StartingBuildsTheTreeOnceWhateverTheStoreHolds)
{
    ASSERT_TRUE(model().mainGenre());
    EXPECT_EQ(model().mainGenre()->children()->size(), 22);

    // A stored tree with another root. The restarted application must come up with the built tree
    // and its 22 groups, not with this one.
    auto old = std::make_shared<CategoryVO>();
    old->term = u"Old"_s;
    injector().get<KeyValueStore>().setValue(u"BrowseMainGenre"_s, old->toRecord());
    VandryContext restarted{nullptr, false};
    restarted.start();
    const Node root = restarted.injector().get<BrowseModel>().mainGenre();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->term, u"Browse Categories"_s);
    EXPECT_EQ(root->children()->size(), 22);

    restarted.eventDispatcher().dispatchEvent(ContextEvent(ContextEvent::STARTUP_COMPLETE));
    // Compares the pointers, not the contents: a second build would give an equal tree at another
    // address.
    EXPECT_EQ(restarted.injector().get<BrowseModel>().mainGenre(), root) << "the start-up command runs once";
}

TEST_F(BrowseRoad, EachNodeGoesToItsRequest)
{
    // What decides the road is the node, not its name. All sends the name of its group, Dramas.
    // Comedies made from a title is asked as a genre although a feed has that key. The quote in
    // Kids' TV is doubled, as OData requires inside a quoted text.
    const struct
    {
        const char *name;
        Node node;
        QString path;
        QString query; // one pair the request carries, "name=value"
    } cases[] = {
        {"All of a group", at({u"Dramas"_s, u"All"_s}), u"/Genres('Dramas')/Titles/"_s, u"$skip=40"_s},
        {"a leaf", at({u"TV Shows"_s, u"Kids' TV"_s}), u"/Genres('Kids'' TV')/Titles/"_s, u"$top=25"_s},
        {"a genre from a title, named like a feed key", madeFromTitle(u"Comedies"_s), u"/Genres('Comedies')/Titles/"_s,
         u"$top=25"_s},
        {"Top Rated by its genre", at({u"Anime & Animation"_s, u"Top Rated"_s}), u"/Top25RSS"_s, u"gid=623"_s},
        {"Top Rated of the music group", at({u"Music & Musicals"_s, u"Top Rated"_s}), u"/Top25RSS"_s, u"gid=2310"_s},
        {"New Releases", at({u"New Releases"_s}), u"/NewReleasesRSS"_s, {}},
        {"New Instant", at({u"New Instant"_s}), u"/NewWatchInstantlyRSS"_s, {}},
        {"Top 100", at({u"Top 100"_s}), u"/Top100RSS"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the row before, so that first() below belongs to this row.
        loaders->clear();
        // The start index 40 comes back as $skip=40 in the first row. No answer is scripted, since
        // only the outgoing request matters here.
        ASSERT_TRUE(browse(c.node, 40));
        ASSERT_FALSE(loaders->requests().isEmpty());
        const Loader::Request &first = loaders->requests().first();
        // Decoded before comparing, because the quotes and the blank may travel percent-encoded.
        // Only the end is compared, which leaves out the base address.
        EXPECT_TRUE(QUrl::fromPercentEncoding(first.url.path(QUrl::FullyEncoded).toUtf8()).endsWith(c.path))
                << first.url.toString().toStdString();
        if (!c.query.isEmpty()) {
            // Works because neither the names nor the values in the table contain a further equals
            // sign.
            const QStringList pair = c.query.split(u'=');
            EXPECT_EQ(sentOf(first).value(pair[0]).toString(), pair[1]);
        }
        if (c.path.endsWith(u"/Titles/"_s)) {
            EXPECT_FALSE(sentOf(first).contains(u"$filter"_s)) << "no format switch on, and the node's filter stays";
            EXPECT_FALSE(sentOf(first).contains(u"$orderby"_s));
            EXPECT_FALSE(sentOf(first).contains(u"$expand"_s));
        }
    }
}

TEST_F(BrowseRoad, TheFormatSwitchesMakeTheFilterAndThePageIsAtMostFifty)
{
    // The switches that are on are joined with or, in the order instant, DVD, Blu-ray. Page sizes
    // of 500 and 51 both come out as 50, while 25 and 40 pass unchanged, so the limit cuts only
    // what lies above it.
    const struct
    {
        bool instant, dvd, bluray;
        int requestCount;
        QString filter;
        QString top;
    } cases[] = {
        {true, true, true, 500, u"Instant/Available eq true or Dvd/Available eq true or BluRay/Available eq true"_s,
         u"50"_s},
        {false, true, true, 25, u"Dvd/Available eq true or BluRay/Available eq true"_s, u"25"_s},
        {true, false, true, 40, u"Instant/Available eq true or BluRay/Available eq true"_s, u"40"_s},
        {false, false, true, 51, u"BluRay/Available eq true"_s, u"50"_s},
    };
    UserModel &settings = injector().get<UserModel>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        // Each row sets the four settings anew, because the model keeps them from one row to the
        // next.
        settings.setIncludeInstant(c.instant);
        settings.setIncludeDvd(c.dvd);
        settings.setIncludeBluray(c.bluray);
        settings.setRequestCount(c.requestCount);
        loaders->clear();
        ASSERT_TRUE(browse(at({u"Comedies"_s, u"All"_s})));
        ASSERT_EQ(loaders->requests().size(), 1);
        const QVariantMap sent = sentOf(loaders->requests().first());
        // Tests for the part made by the switches only; the filter may hold more around it.
        EXPECT_TRUE(sent.value(u"$filter"_s).toString().contains(c.filter))
                << sent.value(u"$filter"_s).toString().toStdString();
        EXPECT_EQ(sent.value(u"$top"_s).toString(), c.top);
    }
}

TEST_F(BrowseRoad, AGenrePageAndAFeedPageReachTheModelWithTheirNode)
{
    // The second page of a genre: the total of 120 comes from the count element, not from the 25
    // entries.
    loaders->answer(u"/Titles/"_s, FakeReply::ok(odata(120, 25, 25)));
    const Node dramas = at({u"Dramas"_s, u"All"_s});
    ASSERT_TRUE(browse(dramas, 25));
    ASSERT_TRUE(model().list());
    EXPECT_EQ(model().list()->size(), 25);
    EXPECT_EQ(model().total(), 120);
    EXPECT_EQ(model().index(), 25);
    EXPECT_EQ(model().lastRunGenre(), dramas);

    // A genre's top-rated feed pages from the index asked for, not from its start.
    loaders->answer(u"/Top25RSS"_s, FakeReply::ok(rss(40)));
    // The feed carries no ratings, so they are asked for separately. Other addresses without a
    // scripted answer get a 404.
    loaders->setFallback([](const Loader::Request &request) {
        return request.url.path().endsWith(Predicted) ? ratingsFor(request) : FakeReply::httpError(404);
    });
    const Node topComedies = at({u"Comedies"_s, u"Top Rated"_s});
    ASSERT_TRUE(browse(topComedies, 25));
    ASSERT_TRUE(model().list());
    // The feed holds 40 titles and the page starts at 25, which leaves 15.
    ASSERT_EQ(model().list()->size(), 15);
    const auto first = model().list()->first().value<std::shared_ptr<CatalogItemVO>>();
    EXPECT_TRUE(std::dynamic_pointer_cast<RatingsItemVO>(first));
    // The index counts from 0 and the titles from 1, so index 25 is title 26.
    EXPECT_EQ(first->netflixId(), titleUrl(26));
    EXPECT_EQ(model().index(), 25);
    // The total is the length of the whole feed, not of the 15 titles shown.
    EXPECT_EQ(model().total(), 40);
    EXPECT_EQ(model().lastRunGenre(), topComedies);
    EXPECT_FALSE(model().dataNeedsRefresh());
}

// The genre and feed roads run on objects of their own: the one left behind can still answer.
TEST_F(BrowseRoad, AnAnswerForANodeNoLongerSelectedIsDropped)
{
    FakeReply late = FakeReply::ok(odata(120, 0, 25));
    // Leaves time to change the selection before the answer arrives.
    late.delayMs = 100;

    // The user went back to the group's entries: the answer is dropped and the loading ends.
    loaders->answer(u"/Titles/"_s, late);
    model().setSelectedGenre(at({u"Comedies"_s, u"All"_s}));
    model().getModelData();
    // Only the selection changes; no new page is asked for, so nothing but the dropped answer can
    // end the loading.
    model().setSelectedGenre(at({u"Comedies"_s}));
    ASSERT_TRUE(waitFor([&] { return !model().loading(); }));
    EXPECT_FALSE(model().list());
    EXPECT_FALSE(model().lastRunGenre());

    // The user moved on to a feed node: the genre page is not stored for it, and the loading
    // waits for the feed's answer.
    loaders->answer(u"/Titles/"_s, late);
    // Never answers, so loading can only stay on because of the feed.
    loaders->answer(u"/Top25RSS"_s, FakeReply::pending());
    model().setSelectedGenre(at({u"Dramas"_s, u"All"_s}));
    model().getModelData();
    model().setSelectedGenre(at({u"Dramas"_s, u"Top Rated"_s}));
    model().getModelData();
    // One request from the first half and one from this one, so the late genre answer is on its
    // way.
    ASSERT_TRUE(waitFor([&] { return loaders->requestsTo(u"/Titles/"_s).size() == 2; }));
    // Three times the delay, enough for the late answer to arrive and be dropped.
    QTest::qWait(300);
    EXPECT_FALSE(model().list());
    EXPECT_FALSE(model().lastRunGenre());
    EXPECT_TRUE(model().loading()) << "the feed request is still out";
}

// The node names a feed that has no request behind it. The model must still get a page, or the
// view would wait for one.
TEST_F(BrowseRoad, AFeedNameNoServiceKnowsEndsInAnEmptyPageAtOnce)
{
    auto unknown = std::make_shared<CategoryVO>();
    unknown->term = u"Coming Soon"_s;
    unknown->filter = u"Coming Soon"_s;
    model().setSelectedGenre(unknown);
    model().getModelData(50);
    // Checked without waiting, because the empty page is set within the call.
    EXPECT_FALSE(model().loading());
    // An empty list is an answer; a missing one would mean that nothing was loaded.
    ASSERT_TRUE(model().list());
    EXPECT_TRUE(model().list()->isEmpty());
    EXPECT_EQ(model().lastRunGenre(), unknown);
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST_F(BrowseRoad, AFailureIsTrackedThenReportedAndKeepsThePage)
{
    // A page of three titles is loaded first, so that the failures below have something to leave
    // alone.
    loaders->answer(u"/Titles/"_s, FakeReply::ok(odata(3, 0, 3)));
    const Node dramas = at({u"Dramas"_s, u"All"_s});
    ASSERT_TRUE(browse(dramas));

    // One genre node and one feed node: both roads must fail in the same way.
    for (const auto &[path, node] : {std::pair{u"/Titles/"_s, at({u"Dramas"_s, u"All"_s})},
                                     std::pair{u"/Top25RSS"_s, at({u"Dramas"_s, u"Top Rated"_s})}}) {
        SCOPED_TRACE(path.toStdString());
        EventLog heard;
        heard.listen(bus(), TrackEvent::EVENT);
        heard.listen(bus(), SystemErrorEvent::TITLES_BY_CATEGORY_ERROR);
        loaders->answer(path, FakeReply::httpError(500));
        ASSERT_TRUE(browse(node, 3));

        // The order is part of the check, and it also makes the two indexes below valid.
        ASSERT_EQ(heard.types(), (QStringList{TrackEvent::EVENT, SystemErrorEvent::TITLES_BY_CATEGORY_ERROR}));
        const auto *track = dynamic_cast<const TrackEvent *>(heard.events[0].get());
        const auto *error = dynamic_cast<const SystemErrorEvent *>(heard.events[1].get());
        EXPECT_EQ(track->category(), u"Fault"_s);
        EXPECT_EQ(track->action(), u"browseCategoryError"_s);
        EXPECT_EQ(track->label(), error->fault().faultDetail());
        EXPECT_EQ(error->details(), TransformUtil::transformErrorDetailToError(error->fault()));
        EXPECT_EQ(model().list()->size(), 3) << "the page held stays";
        // Still the node whose page is held, not the one that failed, so page and node keep
        // matching.
        EXPECT_EQ(model().lastRunGenre(), dramas);
        // The log ends with this row while the bus lives on, so its listeners have to go first.
        bus().removeAllEventListeners(&heard);
    }
}

// The groups need no request, so the checks follow each call without a wait.
TEST_F(BrowseRoad, EntriesAreServedWithinTheCall)
{
    const Node root = model().mainGenre();
    model().getCategoriesData();
    EXPECT_EQ(model().selectedGenre(), root) << "nothing selected: the root";
    EXPECT_EQ(model().categoriesList()->size(), 22);

    const Node dramas = at({u"Dramas"_s});
    model().setSelectedGenre(dramas);
    model().getCategoriesData();
    EXPECT_EQ(model().selectedGenre(), dramas);
    EXPECT_EQ(model().categoriesList()->size(), 23);
    // The children point back to their group with a weak pointer, hence the lock().
    EXPECT_EQ(model().categoriesList()->first()->parent.lock(), dramas);

    model().setSelectedGenre(at({u"Dramas"_s, u"Tearjerkers"_s}));
    model().getCategoriesData();
    EXPECT_EQ(model().selectedGenre(), root) << "a leaf: the root";
    EXPECT_EQ(model().categoriesList()->size(), 22);

    model().setMainGenre(nullptr);
    model().setSelectedGenre(nullptr);
    model().getCategoriesData();
    ASSERT_TRUE(model().mainGenre()) << "no tree: it is built first";
    // root still holds the old tree, so its address cannot be reused and differing pointers prove
    // a new build.
    EXPECT_NE(model().mainGenre(), root);
    EXPECT_EQ(model().selectedGenre(), model().mainGenre());
    EXPECT_EQ(model().categoriesList()->size(), 22);
}
