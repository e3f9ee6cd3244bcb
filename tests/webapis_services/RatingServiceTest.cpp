/*
 * Tests a RatingService by scripting web answers and reading back the requests and events, and
 * tests RatingParams on its own at the end. Setting a rating takes one of two routes, creating or
 * changing, depending on whether the item already holds one. The list calls share one way of
 * naming titles and sizing the request. Results and faults land in a single log, which the tests
 * wait on by total count.
 */
#include "SignedInFixture.h"

#include "webapis/params/RatingParams.h"
#include "webapis/services/RatingService.h"
#include "webapis/vo/ServiceFault.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Ratings = QList<std::shared_ptr<RatingsItemVO>>;

class RatingsTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // As with faults below, only event types registered here reach the log, so a missing type
        // would make a wait fail, not a comparison.
        for (const QString &type : {RatingService::TITLE_RATINGS_SERVICE, RatingService::PREDICTED_RATING_SERVICE,
                                    RatingService::GET_ACTUAL_RATING_SERVICE,
                                    RatingService::SET_ACTUAL_TITLE_RATINGS_SERVICE})
            log.listen(service, type + u"Result"_s);
        log.listen(service, NetflixFaultEvent::FAULT);
    }

    // An empty userRating means the title was never rated, which is not the same as holding a low
    // value. The id ends in the title's number, and changing a rating builds its address from that
    // id.
    static std::shared_ptr<RatingsItemVO> item(int id, std::optional<int> userRating)
    {
        auto rated = std::make_shared<RatingsItemVO>();
        rated->id() = UserUrl + u"/ratings/title/"_s + QString::number(id);
        rated->netflixId() = titleUrl(id);
        rated->userRating() = userRating;
        return rated;
    }

    // Counts all events since the last clear, faults included.
    bool waitForEvents(size_t count) { return waitFor([&] { return log.events.size() >= count; }); }

    RatingService service;
    EventLog log;
};

// Without a held rating the service creates one by POST; with one, it changes the existing entry.
// The cases also cover values outside the range.
TEST_F(RatingsTest, AFirstRatingIsCreatedAndALaterOneChanged)
{
    // Here held is the rating the item already has, given the number passed in, wire the text sent
    // and answered the number in the result event.
    struct Case
    {
        std::optional<int> held;
        int given;
        QString wire;
        int answered;
    };
    // Numbers are first brought into the range -1 to 5 and then written as text: 7 becomes 5, 0 is
    // sent as not_interested, and -4 becomes -1, sent as no_opinion.
    const Case cases[] = {
        {std::nullopt, 7, u"5"_s, 5},
        {std::nullopt, 0, u"not_interested"_s, 0},
        {3, -4, u"no_opinion"_s, -1},
        {-1, 4, u"4"_s, 4}, // "not interested" is a rating given: a change
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        loaders->clear();
        log.events.clear();
        // The address differs between creating and changing, so the answer is given to any request
        // and the address is checked afterwards.
        loaders->setFallback([](const Loader::Request &) {
            return FakeReply::ok("<status><status_code>201</status_code><message>Rating created</message></status>");
        });
        service.setActualTitleRatings(item(12, c.held), c.given);
        ASSERT_TRUE(waitForEvents(1));
        ASSERT_EQ(log.types(), QStringList{u"setActualTitleRatingsResult"_s});
        // The result is the rating after limiting, so 7 comes back as 5. The status answer does
        // not contain this number.
        EXPECT_EQ(log.last<NetflixResultEvent>()->result().toInt(), c.answered);

        const Loader::Request &sent = loaders->requests().first();
        const QVariantMap wire = sentOf(sent);
        EXPECT_EQ(wire.value(u"rating"_s), c.wire);
        // An unrated title has no entry to address, so the request goes to the common address and
        // names the title in title_ref.
        if (!c.held) {
            EXPECT_EQ(sent.method, Loader::Method::Post);
            EXPECT_EQ(addressOf(sent), UserUrl + u"/ratings/title/actual"_s);
            EXPECT_EQ(wire.value(u"title_ref"_s), titleUrl(12));
        } else {
            // A change is a GET with method=PUT in its fields. The entry .../ratings/title/12 is
            // addressed as .../ratings/title/actual/12, which already names the title, so
            // title_ref is left out.
            EXPECT_EQ(sent.method, Loader::Method::Get);
            EXPECT_EQ(addressOf(sent), UserUrl + u"/ratings/title/actual/12"_s);
            EXPECT_EQ(wire.value(u"method"_s), u"PUT"_s);
            EXPECT_FALSE(wire.contains(u"title_ref"_s));
        }
    }
}

// Calls each of the three list methods with two titles, with none and with sixty, and compares the
// requests alone.
TEST_F(RatingsTest, ListsAskForEveryTitleTheyName)
{
    struct Case
    {
        std::function<void(RatingService &, const QList<TitleRef> &)> call;
        QString path;
    };
    const Case cases[] = {
        {[](RatingService &s, const QList<TitleRef> &refs) { s.getTitlesRatings(refs, u"@title"_s); }, u"/ratings/title"_s},
        {[](RatingService &s, const QList<TitleRef> &refs) { s.getPredictedRating(refs, u"@title"_s); }, u"/ratings/title/predicted"_s},
        {[](RatingService &s, const QList<TitleRef> &refs) { s.getActualRating(refs, u"@title"_s); }, u"/ratings/title/actual"_s},
    };
    // The two ids differ on purpose: the request must name the title by netflixId, and "entry"
    // would show up if the other were used.
    auto record = std::make_shared<CatalogItemVO>();
    record->id() = u"entry"_s;
    record->netflixId() = titleUrl(1);
    // Sixty is well above the usual page size of 25, so a request that kept the default would cut
    // the list short.
    QList<TitleRef> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.append(titleUrl(100 + i));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        loaders->clear();
        loaders->setFallback([](const Loader::Request &) { return FakeReply::ok("<ratings/>"); });
        // A record and a plain address are mixed in one list; both must end up as addresses joined
        // by a comma.
        c.call(service, {record, titleUrl(2)});
        // The calls follow each other without waiting, and all three requests must still go out.
        c.call(service, {});
        c.call(service, sixty);
        settle();
        const QList<Loader::Request> sent = loaders->requests();
        ASSERT_EQ(sent.size(), 3);
        EXPECT_EQ(addressOf(sent[0]), UserUrl + c.path);
        const QVariantMap two = sentOf(sent[0]);
        EXPECT_EQ(two.value(u"title_refs"_s), QString(titleUrl(1) + u',' + titleUrl(2)));
        EXPECT_EQ(two.value(u"max_results"_s), u"2"_s);
        EXPECT_EQ(two.value(u"start_index"_s), u"0"_s);
        EXPECT_EQ(two.value(u"expand"_s), u"@title"_s);
        // With no titles the field is left out altogether, not sent empty.
        EXPECT_FALSE(sentOf(sent[1]).contains(u"title_refs"_s));
        EXPECT_EQ(sentOf(sent[2]).value(u"max_results"_s), u"60"_s);
    }
}

// The three items differ in their user rating: a number, the text not_interested, and none at all.
// The last two must stay distinct after parsing.
TEST_F(RatingsTest, AnswersKeepAnUnratedTitleUnrated)
{
    const QByteArray answer = "<ratings><number_of_results>3</number_of_results>"
        "<ratings_item><id>" + UserUrl.toUtf8() + "/ratings/title/1</id><user_rating>4</user_rating>"
        "<predicted_rating>3.5</predicted_rating>" + titleLink(1, u"One"_s) + "</ratings_item>"
        "<ratings_item><id>" + UserUrl.toUtf8() + "/ratings/title/2</id>"
        "<user_rating value=\"not_interested\">not_interested</user_rating>" + titleLink(2) + "</ratings_item>"
        "<ratings_item><id>" + UserUrl.toUtf8() + "/ratings/title/3</id><predicted_rating>2</predicted_rating>"
        + titleLink(3) + "</ratings_item></ratings>";
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(answer));
    loaders->answer(u"/ratings/title"_s, FakeReply::ok("<ratings><number_of_results>0</number_of_results></ratings>"));
    service.getTitlesRatings({titleUrl(1), titleUrl(2), titleUrl(3)});
    ASSERT_TRUE(waitForEvents(1));
    const Ratings rated = resultOf<Ratings>(log);
    ASSERT_EQ(rated.size(), 3);
    EXPECT_EQ(rated[0]->userRating(), 4);
    EXPECT_EQ(rated[0]->predictedRating(), 3.5);
    EXPECT_EQ(rated[0]->titleShort(), u"One"_s);
    // The text is read as -1, which counts as a rating given.
    EXPECT_EQ(rated[1]->userRating(), -1);
    // A predicted rating alone must not be taken for one by the user.
    EXPECT_FALSE(rated[2]->userRating().has_value());
    EXPECT_EQ(service.numberOfResults(), 3);

    // Uses the second scripted answer. Zero results are a normal result with an empty list, not a
    // fault.
    service.getTitlesRatings({titleUrl(4)});
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(log.types().last(), u"titleRatingsResult"_s);
    EXPECT_TRUE(resultOf<Ratings>(log).isEmpty());
}

TEST_F(RatingsTest, NothingIsSentWithoutASubscriberOrToAnotherHost)
{
    storage().setUser(nullptr);
    service.getTitlesRatings({titleUrl(1)});
    // The fault is raised during the call, so it can be checked without waiting.
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"User Error"_s);
    EXPECT_EQ(faultOf(log)->serviceResultType(), u"titleRatings"_s);

    // A rating id from an answer that points elsewhere is not signed.
    storage().setUser(subscriber());
    // The item holds a rating of 3, so the service takes the changing route, the one that uses the
    // item's own id as the address.
    auto foreign = item(12, 3);
    foreign->id() = u"https://collector.example/users/u1/ratings/title/12"_s;
    service.setActualTitleRatings(foreign, 4);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"Address Error"_s);
    EXPECT_EQ(faultOf(log)->serviceResultType(), u"setActualTitleRatings"_s);
    settle();
    EXPECT_TRUE(loaders->requests().isEmpty());
}

// Needs no service or fixture. Values beyond either end are set to the nearest limit: 9 becomes 5
// and -9 becomes -1, while a new object starts at 0.
TEST(RatingParamsTest, RatingsAreHeldWithinTheirRange)
{
    RatingParams params;
    EXPECT_EQ(params.rating(), 0);
    EXPECT_EQ(params.defaultType(), u"titleRatings"_s);
    params.setRating(9);
    EXPECT_EQ(params.rating(), 5);
    params.setRating(-9);
    EXPECT_EQ(params.rating(), -1);
    // A single title to rate names its title, not its rating entry, when asked about.
    auto rated = std::make_shared<RatingsItemVO>();
    rated->id() = u"https://api.test/api/users/u1/ratings/title/5"_s;
    rated->netflixId() = u"https://api.test/api/catalog/titles/movies/5"_s;
    params.titleRef = rated;
    EXPECT_EQ(params.toObject().value(u"title_refs"_s), rated->netflixId());
}

} // namespace
