/*
 * Exercises the review site client end to end without a network: calls go in, a fake loader
 * records the addresses and supplies the replies, and the client's result and fault events are
 * checked. One group of tests compares the exact addresses sent and the calls refused before
 * sending; another feeds in bodies and checks how they are recognised and converted. The last ones
 * cover event order, loader failures and the reuse of loaders. Refusals are reported during the
 * call itself, whereas replies arrive through the event loop and have to be waited for. The
 * fixture keeps copies of result and fault events in one list, which tests clear before the call
 * they examine.
 */
#include "support/FakeLoader.h"
#include "support/Wait.h"

#include "platform/TextLoaderAdapter.h"
#include "reviewsapi/RottenTomatoesService.h"
#include "reviewsapi/events/RottenTomatoesFaultEvent.h"
#include "reviewsapi/events/RottenTomatoesResultEvent.h"
#include "reviewsapi/utils/URLEncoding.h"
#include "reviewsapi/vos/CastVO.h"
#include "reviewsapi/vos/MovieVO.h"
#include "reviewsapi/vos/ReviewVO.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Ends without a slash, because the paths appended to it begin with one.
const QString Base = u"http://reviews.test/api/public/v1.0"_s;
const QString Key = u"k3y0000000000000000000ab"_s;

using Movies = QList<std::shared_ptr<MovieVO>>;

class ReviewSiteClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client.apikey = Key;
        // An event is passed by reference for the length of the dispatch, so a clone is kept.
        // Faults and results share one list, which therefore shows their order and how many came.
        client.addEventListener(RottenTomatoesFaultEvent::FAULT, this, [this](const Event &event) {
            events.push_back(event.clone());
        });
        client.addEventListener(RottenTomatoesResultEvent::RESULT, this, [this](const Event &event) {
            events.push_back(event.clone());
        });
    }

    // The address of the one request a call sent, without the scheme and host.
    QString sent(const std::function<void()> &call)
    {
        // Requests reach the fake loader during the call, so they can be read right after it. Any
        // number other than one gives a text such as "(0 requests)", which makes the comparison
        // fail with a readable reason.
        loaders.clear();
        call();
        if (loaders.requests().size() != 1)
            return u"(%1 requests)"_s.arg(loaders.requests().size());
        // Cuts off as many characters as Base has, leaving for example
        // "/movies/9/cast.json?apikey=...". The encoded form keeps the percent escapes that the
        // address table compares.
        return QString::fromUtf8(loaders.requests().first().url.toEncoded()).mid(Base.size());
    }

    // Answers every request with body and waits for the one event it ends in.
    const Event *answer(const QByteArray &body, const std::function<void()> &call, int status = 200)
    {
        // The status is set separately so that a readable body can come with an unusual status.
        FakeReply reply = FakeReply::ok(body);
        reply.status = status;
        loaders.setFallback([reply](const Loader::Request &) { return reply; });
        events.clear();
        call();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !events.empty(); }, WaitMs));
        // The event stays owned by the list and is destroyed by the next clear, including the one
        // in the next answer(). Callers must take what they need from it before that.
        return events.empty() ? nullptr : events.back().get();
    }

    const reviewsapi::ServiceFault *faultOf(const Event *event) const
    {
        // Gives null for a missing event and for a result alike, so one null check in a test
        // covers both. The returned fault lives inside the event and shares its lifetime.
        const auto *fault = dynamic_cast<const RottenTomatoesFaultEvent *>(event);
        return fault ? &fault->fault() : nullptr;
    }

    // The client is built from a factory over loaders, so loaders must come first; it is then also
    // destroyed last.
    FakeLoaderFactory loaders;
    RottenTomatoesService client{Base, TextLoaderAdapter::factory(loaders)};
    std::vector<std::unique_ptr<Event>> events;
};

// --- addresses --------------------------------------------------------------------------------

TEST_F(ReviewSiteClient, AddressesOfEveryOperation)
{
    // The key leads the query in each address, and a call's own parameters follow with "&".
    const QString k = u"?apikey="_s + Key;
    struct Case
    {
        const char *name;
        std::function<void(RottenTomatoesService &)> call;
        QString address;
    };
    // The encoded term shows the steps together: outer spaces are trimmed, the inner one becomes
    // %20, "&" becomes %26, the tab %09, the CR and LF pair a single %0A, and é its two UTF-8
    // bytes %C3%A9, while "~" stays. List and search calls raise limits and pages below 1 to 1 and
    // replace an empty country with us; the review call passes 0, -2 and an empty country through.
    // Review types are matched by case, so "DVD" falls back to top_critic.
    const std::vector<Case> cases = {
        {"search defaults", [](auto &c) { c.getMoviesByTerm(u"heat"_s); }, u"/movies.json"_s + k + u"&q=heat&page_limit=30&page=1"_s},
        {"search numbers raised to 1", [](auto &c) { c.getMoviesByTerm(u"heat"_s, -5, 0); },
         u"/movies.json"_s + k + u"&q=heat&page_limit=1&page=1"_s},
        {"search term of spaces", [](auto &c) { c.getMoviesByTerm(u"   "_s); }, u"/movies.json"_s + k + u"&q=&page_limit=30&page=1"_s},
        {"search term encoded", [](auto &c) { c.getMoviesByTerm(u" a b&c\t\r\né~ "_s); },
         u"/movies.json"_s + k + u"&q=a%20b%26c%09%0A%C3%A9~&page_limit=30&page=1"_s},
        {"opening, empty country", [](auto &c) { c.getOpeningMovies(0, QString()); },
         u"/lists/movies/opening.json"_s + k + u"&limit=1&country=us"_s},
        {"upcoming", [](auto &c) { c.getUpcomingMovies(); }, u"/lists/movies/upcoming.json"_s + k + u"&page_limit=16&page=1&country=us"_s},
        {"in theaters", [](auto &c) { c.getInTheaterMovies(5, 2, u"ca"_s); },
         u"/lists/movies/in_theaters.json"_s + k + u"&page_limit=5&page=2&country=ca"_s},
        {"box office sends page_limit and page", [](auto &c) { c.getBoxOfficeMovies(); },
         u"/lists/movies/box_office.json"_s + k + u"&page_limit=16&page=1&country=us"_s},
        {"top rentals sends page_limit", [](auto &c) { c.getTopRentals(-1); },
         u"/lists/dvds/top_rentals.json"_s + k + u"&page_limit=1&country=us"_s},
        {"new release dvds", [](auto &c) { c.getNewReleaseDvd(); }, u"/lists/dvds/new_releases.json"_s + k + u"&page_limit=16&page=1&country=us"_s},
        {"current release dvds", [](auto &c) { c.getCurrentReleaseDvd(); },
         u"/lists/dvds/current_releases.json"_s + k + u"&page_limit=16&page=1&country=us"_s},
        {"upcoming dvds", [](auto &c) { c.getUpcomingDvd(); }, u"/lists/dvds/upcoming.json"_s + k + u"&page_limit=16&page=1&country=us"_s},
        {"movie", [](auto &c) { c.getMovieById(u"770672122"_s); }, u"/movies/770672122.json"_s + k},
        {"cast", [](auto &c) { c.getMovieCastById(u"9"_s); }, u"/movies/9/cast.json"_s + k},
        {"clips", [](auto &c) { c.getMovieClipsById(u"9"_s); }, u"/movies/9/clips.json"_s + k},
        {"similar", [](auto &c) { c.getMovieSimilarsById(u"9"_s); }, u"/movies/9/similar.json"_s + k},
        {"reviews defaults", [](auto &c) { c.getMovieReviewById(u"9"_s); },
         u"/movies/9/reviews.json"_s + k + u"&review_type=top_critic&page_limit=20&page=1&country=us"_s},
        {"reviews take numbers and an empty country as given", [](auto &c) { c.getMovieReviewById(u"9"_s, u"all"_s, 0, -2, QString()); },
         u"/movies/9/reviews.json"_s + k + u"&review_type=all&page_limit=0&page=-2&country="_s},
        {"review type dvd", [](auto &c) { c.getMovieReviewById(u"9"_s, u"dvd"_s); },
         u"/movies/9/reviews.json"_s + k + u"&review_type=dvd&page_limit=20&page=1&country=us"_s},
        {"any other review type is top critic", [](auto &c) { c.getMovieReviewById(u"9"_s, u"DVD"_s); },
         u"/movies/9/reviews.json"_s + k + u"&review_type=top_critic&page_limit=20&page=1&country=us"_s},
        {"by url under the base", [](auto &c) { c.getMovieCastByUrl(Base + u"/movies/9/cast.json"_s); }, u"/movies/9/cast.json"_s + k},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as a whole string, so the order of the parameters counts as well.
        EXPECT_EQ(sent([&] { c.call(client); }), c.address);
    }
}

TEST_F(ReviewSiteClient, RequestsThatSendNothing)
{
    struct Case
    {
        const char *name;
        std::function<QString(RottenTomatoesService &)> call;
        QString code;
        QString string;
        QString detail;
    };
    const QString unknown = u"Unknown"_s;
    // An empty term has its own fault, while unsuitable ids and addresses share the Unknown one.
    // Ids must not bring a slash or a query of their own, as they become part of the path.
    // Comparing the beginning of an address with Base is not enough: Base followed by ".evil.test"
    // begins the same way, and "/../" or its escaped form "/%2e%2e/" leads out of it again.
    const std::vector<Case> cases = {
        {"empty term", [](auto &c) { return c.getMoviesByTerm(QString()); }, u"Service Fault"_s, u"Term Missing"_s,
         u"You need to specify a term to search with this call."_s},
        {"id with a slash", [](auto &c) { return c.getMovieById(u"9/../../x"_s); }, unknown, u"Unknown Error"_s, u"Unknown Response"_s},
        {"id with a query", [](auto &c) { return c.getMovieReviewById(u"9?x=1"_s); }, unknown, u"Unknown Error"_s, u"Unknown Response"_s},
        {"empty id", [](auto &c) { return c.getMovieCastById(QString()); }, unknown, u"Unknown Error"_s, u"Unknown Response"_s},
        {"other host", [](auto &c) { return c.getMovieByUrl(u"http://elsewhere.test/api/public/v1.0/movies/9.json"_s); }, unknown,
         u"Unknown Error"_s, u"Unknown Response"_s},
        {"base as a prefix of another host", [](auto &c) { return c.getMovieByUrl(Base + u".evil.test/movies/9.json"_s); }, unknown,
         u"Unknown Error"_s, u"Unknown Response"_s},
        {"climbing out of the base", [](auto &c) { return c.getMovieByUrl(Base + u"/../../admin.json"_s); }, unknown,
         u"Unknown Error"_s, u"Unknown Response"_s},
        {"encoded dot segments", [](auto &c) { return c.getMovieByUrl(Base + u"/%2e%2e/admin.json"_s); }, unknown,
         u"Unknown Error"_s, u"Unknown Response"_s},
        {"an address with its own query", [](auto &c) { return c.getMovieByUrl(Base + u"/movies/9.json?apikey=other"_s); },
         unknown, u"Unknown Error"_s, u"Unknown Response"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loaders.clear();
        events.clear();
        // A call returns the address it requested, so an empty string means that nothing was sent.
        EXPECT_TRUE(c.call(client).isEmpty());
        EXPECT_TRUE(loaders.requests().isEmpty());
        // Counted without waiting, because a refusal dispatches its fault before the call returns.
        ASSERT_EQ(events.size(), 1u);
        const reviewsapi::ServiceFault *fault = faultOf(events.front().get());
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault->faultCode, c.code);
        EXPECT_EQ(fault->faultString, c.string);
        EXPECT_EQ(fault->faultDetail, c.detail);
        // Zero stands for no HTTP status, as there was no reply to take one from.
        EXPECT_EQ(fault->httpStatus, 0);
    }

    // The key is checked before the address: without one, even the address on another host is
    // reported as a missing key rather than as unknown.
    client.apikey.clear();
    events.clear();
    EXPECT_TRUE(client.getOpeningMovies().isEmpty());
    EXPECT_TRUE(client.getMovieByUrl(u"http://elsewhere.test/x"_s).isEmpty());
    EXPECT_TRUE(loaders.requests().isEmpty());
    ASSERT_EQ(events.size(), 2u);
    for (const auto &event : events) {
        EXPECT_EQ(faultOf(event.get())->faultCode, u"API Fault"_s);
        EXPECT_EQ(faultOf(event.get())->faultString, u"API Key Missing"_s);
    }
}

// The two directions are not exact mirrors. Encoding writes a space as %20 and a plus as %2B,
// whereas decoding also accepts a bare plus as a space. Malformed escapes such as "%zz" or a lone
// "%" at the end are left as they stand.
TEST(ReviewSiteEncoding, EncodeAndDecode)
{
    using reviewsapi::URLEncoding;
    // CR LF, a lone CR and a lone LF each become one LF, so the input's three kinds of line break
    // come out alike.
    EXPECT_EQ(URLEncoding::utf8Encode(u"a\r\nb\rc\n"_s), QByteArray("a\nb\nc\n"));
    // This character takes two UTF-16 units in a QString. They have to be joined before encoding
    // to give the four bytes of one UTF-8 sequence.
    EXPECT_EQ(URLEncoding::encode(u"\U0001F600"_s), u"%F0%9F%98%80"_s);
    EXPECT_EQ(URLEncoding::encode(u"-_.~AZaz09 +"_s), u"-_.~AZaz09%20%2B"_s);
    // Once only: what a "%25" decodes to is not decoded again.
    EXPECT_EQ(URLEncoding::decode(u"%2541+b%zz%"_s), u"%41 b%zz%"_s);
    EXPECT_EQ(URLEncoding::decode(URLEncoding::encode(u"é & ü"_s)), u"é & ü"_s);
}

// --- answers ----------------------------------------------------------------------------------

TEST_F(ReviewSiteClient, AnswersThatAreFaults)
{
    // Longer than the 1000 characters a fault keeps of a body, so the last 500 must be missing.
    const QByteArray longText(1500, 'x');
    struct Case
    {
        const char *name;
        QByteArray body;
        QString string;
        QString detail;
    };
    // A body that is not a JSON object is quoted as the fault string, which includes valid JSON
    // such as an array. An object with an error member supplies that member's text instead. The
    // last case has the right template path on another host, so it is not recognised as a search
    // answer: templates are matched together with the base.
    const std::vector<Case> cases = {
        {"not JSON", "Service unavailable", u"Service unavailable"_s, u"Service Request Error"_s},
        {"not JSON, unrecognized domain", "<h1>Unrecognized domain</h1>", u"<h1>Unrecognized domain</h1>"_s,
         u"Service Request Error"_s},
        {"a JSON array", "[1,2]", u"[1,2]"_s, u"Service Request Error"_s},
        {"a long text is cut", longText, QString::fromLatin1(longText.left(1000)), u"Service Request Error"_s},
        {"error member", R"({"error":"Account Inactive"})", u"Account Inactive"_s, u"Service Request Error"_s},
        {"list template of another host",
         QByteArray(R"({"movies":[],"link_template":"http://other.test/api/public/v1.0)")
                 + RottenTomatoesService::MOVIE_SEARCH_TEMPLATE.toUtf8() + "\"}",
         u"Unknown Error"_s, u"Unknown Response"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const reviewsapi::ServiceFault *fault =
                faultOf(answer(c.body, [this] { client.getMoviesByTerm(u"heat"_s); }, 203));
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault->faultCode, u"Unknown"_s);
        EXPECT_EQ(fault->faultString, c.string);
        EXPECT_EQ(fault->faultDetail, c.detail);
        EXPECT_EQ(fault->httpStatus, 203);
    }
}

TEST_F(ReviewSiteClient, JsonMentioningTheDomainTextIsAnAnswer)
{
    // A JSON object with neither an error member nor a link template, so it is read as the movie
    // that was asked for, whatever words its title contains.
    const QByteArray body = R"({"id":"9","title":"Unrecognized domain","year":2001})";
    const auto *result = dynamic_cast<const RottenTomatoesResultEvent *>(
            answer(body, [this] { client.getMovieById(u"9"_s); }));
    ASSERT_NE(result, nullptr);
    const auto movie = result->result().value<std::shared_ptr<MovieVO>>();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->title, u"Unrecognized domain"_s);
    // The record and the event name the resource, never the key.
    EXPECT_EQ(movie->selfLink, Base + u"/movies/9.json"_s);
    EXPECT_EQ(result->url(), Base + u"/movies/9.json"_s);
    // A single record counts as a total of one.
    EXPECT_EQ(result->total(), 1);
}

TEST_F(ReviewSiteClient, AnswersRecognisedByTheirTemplate)
{
    const QByteArray movies = R"("movies":[{"id":"1","title":"A"},{"id":"2","title":"B"}])";
    // The full template, base included, as it has to appear in a body to mark it as a search
    // answer.
    const QByteArray search = (Base + RottenTomatoesService::MOVIE_SEARCH_TEMPLATE).toUtf8();
    struct Case
    {
        const char *name;
        QByteArray body;
        std::function<void(RottenTomatoesService &)> call;
        int total;
        QString url;
        // A count of -1 means that a null result is expected instead of a list.
        int count;
    };
    // A missing total is replaced by the number of movies, here 2, but a total of 0 in the body is
    // kept even though two movies came with it. The url is the body's own self link, here "S", and
    // is empty for a search answer without one. Similar movies and cast are recognised by the
    // request instead and report its address without the key.
    const std::vector<Case> cases = {
        {"list without total", "{" + movies + R"(,"links":{"self":"S"},"link_template":")" + search + "\"}",
         [](auto &c) { c.getMoviesByTerm(u"x"_s); }, 2, u"S"_s, 2},
        {"list with total 0", "{" + movies + R"(,"total":0,"link_template":")" + search + "\"}",
         [](auto &c) { c.getMoviesByTerm(u"x"_s); }, 0, QString(), 2},
        // An answer names its own kind, whatever was asked.
        {"a search answer to a list request", "{" + movies + R"(,"total":7,"link_template":")" + search + "\"}",
         [](auto &c) { c.getUpcomingDvd(); }, 7, QString(), 2},
        {"similar movies by the request's kind", "{" + movies + R"(,"link_template":"elsewhere"})",
         [](auto &c) { c.getMovieSimilarsById(u"9"_s); }, 2, Base + u"/movies/9/similar.json"_s, 2},
        {"cast without members", R"({"links":{}})", [](auto &c) { c.getMovieCastById(u"9"_s); }, 0,
         Base + u"/movies/9/cast.json"_s, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto *result = dynamic_cast<const RottenTomatoesResultEvent *>(answer(c.body, [&] { c.call(client); }));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->total(), c.total);
        EXPECT_EQ(result->url(), c.url);
        if (c.count >= 0)
            EXPECT_EQ(result->result().value<Movies>().size(), c.count);
        else
            EXPECT_TRUE(result->result().isNull());
    }

    // The total of 31 comes from the body although this page holds one review, so it must not be
    // derived from the length of the list.
    const QByteArray reviews = R"({"total":31,"reviews":[{"critic":"C","original_score":"3/5"}],"link_template":")"
        + (Base + RottenTomatoesService::MOVIE_REVIEWS_TEMPLATE).toUtf8() + "\"}";
    const auto *page = dynamic_cast<const RottenTomatoesResultEvent *>(
            answer(reviews, [this] { client.getMovieReviewById(u"9"_s); }));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->total(), 31);
    const auto list = page->result().value<QList<std::shared_ptr<ReviewVO>>>();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first()->critic, u"C"_s);

    // An empty object gives a search nothing to be recognised by. The cast call above accepts a
    // body just as bare, because there the request decides.
    const reviewsapi::ServiceFault *fault = faultOf(answer("{}", [this] { client.getMoviesByTerm(u"x"_s); }));
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault->faultDetail, u"Unknown Response"_s);
}

TEST_F(ReviewSiteClient, EventsInOrderAndLastResult)
{
    // One list for three listeners records the order in which the client dispatches.
    QStringList seen;
    client.addEventListener(RottenTomatoesService::LAST_RESULT_CHANGED, &seen, [&seen](const Event &e) { seen << e.type(); });
    client.addEventListener(RottenTomatoesResultEvent::MOVIE_INFO_RESULT, &seen, [&seen](const Event &e) { seen << e.type(); });
    client.addEventListener(RottenTomatoesResultEvent::RESULT, &seen, [&seen](const Event &e) { seen << e.type(); });
    answer(R"({"id":"9"})", [this] { client.getMovieById(u"9"_s); });
    // The stored result changes first, so a listener to either result event can already read it
    // from lastResult(). The specific event comes before the general one.
    EXPECT_EQ(seen, (QStringList{u"lastResultChanged"_s, u"movieInfoResult"_s, u"result"_s}));
    const QVariant kept = client.lastResult();
    // A fault leaves the last good result in place.
    answer("oops", [this] { client.getMovieById(u"9"_s); });
    EXPECT_EQ(client.lastResult(), kept);
}

TEST_F(ReviewSiteClient, FailuresOfTheLoader)
{
    loaders.setFallback([](const Loader::Request &) { return FakeReply::httpError(503); });
    events.clear();
    // The call returns its address at once, before the outcome is known. The fault carries the
    // same address, which lets a caller match it to its call.
    const QString address = client.getMovieClipsById(u"9"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !events.empty(); }, WaitMs));
    const auto *io = dynamic_cast<const RottenTomatoesFaultEvent *>(events.back().get());
    ASSERT_NE(io, nullptr);
    // Clips have a template that names the kind of service, whereas the fault for a movie fetched
    // by id below has no service type.
    EXPECT_EQ(io->serviceType(), Base + RottenTomatoesService::MOVIE_CLIPS_TEMPLATE);
    EXPECT_EQ(io->requestUrl(), address);
    EXPECT_EQ(io->fault().httpStatus, 503);
    // The text form of a fault may end up in a log or on screen, so the key must not be in it.
    EXPECT_FALSE(io->fault().toString().contains(Key));

    loaders.setFallback([](const Loader::Request &) { return FakeReply::tlsFailure(); });
    events.clear();
    client.getMovieById(u"9"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !events.empty(); }, WaitMs));
    const auto *tls = dynamic_cast<const RottenTomatoesFaultEvent *>(events.back().get());
    ASSERT_NE(tls, nullptr);
    EXPECT_FALSE(tls->serviceType());
    // The same loader again, and no status came: not the 503 of its last request.
    EXPECT_EQ(tls->fault().httpStatus, 0);
    // The two requests ran one after the other and shared a single loader, which went back to the
    // pool after each failure.
    EXPECT_EQ(client.freeLoaderCount(), 1);
    EXPECT_EQ(client.loadersInUse(), 0);
}

TEST_F(ReviewSiteClient, PooledLoadersAreReused)
{
    FakeReply first = FakeReply::ok("not json");
    first.status = 299;
    loaders.setFallback([first](const Loader::Request &) { return first; });
    events.clear();
    client.getMoviesByTerm(u"same"_s);
    client.getMoviesByTerm(u"same"_s);
    // Identical calls are not merged: each takes its own loader, and both are busy until the event
    // loop delivers the replies.
    EXPECT_EQ(client.loadersInUse(), 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return events.size() == 2; }, WaitMs));
    // Both bodies were faults, yet their loaders became free again. A loader kept back after a
    // fault would make the pool grow with every failure.
    EXPECT_EQ(client.freeLoaderCount(), 2);
    EXPECT_EQ(client.loadersInUse(), 0);

    // A reply that never comes keeps its loader busy, so the counts below can be read without
    // racing against the end of the request.
    loaders.setFallback([](const Loader::Request &) { return FakeReply::pending(); });
    client.getMoviesByTerm(u"again"_s);
    // One of the two free loaders was taken and no third was made: one is left and one is in use.
    EXPECT_EQ(client.freeLoaderCount(), 1);
    EXPECT_EQ(client.loadersInUse(), 1);
}

} // namespace
