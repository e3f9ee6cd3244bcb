/*
 * Drives the selected title and the reviews model over a fake network and checks what comes back
 * from the movie search, the reviews and the film database. A test holds a title or a movie, sets
 * the fallback that answers requests, calls the model, waits for the response event and then reads
 * the model's state. The seen list records those events, so it has to be emptied before a wait
 * that is meant for a new answer of the same type. Failures, late answers and refused ids are
 * expected to end the loading state just as a good answer does.
 */
#include "webapis/ServiceFixture.h"

#include "app/VandryContext.h"
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "models/RottenTomatoesReviewsModel.h"
#include "models/SelectedTitleModel.h"
#include "models/UserModel.h"
#include "models/vos/ImdbCastVO.h"
#include "models/vos/ImdbPictureVO.h"
#include "models/vos/VYReviewVO.h"
#include "platform/Clock.h"
#include "platform/Redactor.h"
#include "reviewsapi/RottenTomatoesService.h"
#include "reviewsapi/vos/MovieVO.h"
#include "views/skins/Theme.h"
#include "webapis/vo/CatalogItemVO.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUrlQuery>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Base = u"http://reviews.test/api/public/v1.0"_s;
const QString Key = u"r3v13wk3y000000000000000"_s;
const QString Films = u"http://films.test"_s;

struct Found
{
    QString id;
    QString title;
    int year;
};

QByteArray searchAnswer(const std::vector<Found> &movies)
{
    QJsonArray list;
    for (const Found &movie : movies)
        list.append(QJsonObject{{u"id"_s, movie.id}, {u"title"_s, movie.title}, {u"year"_s, movie.year}});
    return QJsonDocument(QJsonObject{{u"total"_s, int(list.size())},
                                     {u"movies"_s, list},
                                     {u"link_template"_s, QString(Base + RottenTomatoesService::MOVIE_SEARCH_TEMPLATE)}})
            .toJson();
}

QByteArray reviewsAnswer(int total, int count, const QString &score = u"3/5"_s)
{
    // total is what the site claims to have and count is the number of rows sent, so paging over
    // 140 reviews can be tested with two rows.
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{u"critic"_s, u"Critic %1"_s.arg(i)}, {u"quote"_s, u"Q"_s}, {u"original_score"_s, score}});
    return QJsonDocument(QJsonObject{{u"total"_s, total},
                                     {u"reviews"_s, list},
                                     {u"link_template"_s, QString(Base + RottenTomatoesService::MOVIE_REVIEWS_TEMPLATE)}})
            .toJson();
}

std::shared_ptr<CatalogItemVO> catalogTitle(const QString &name, int year)
{
    auto title = std::make_shared<CatalogItemVO>();
    // The address is the same for each title made here, so two of them differ by name and year
    // alone.
    title->id() = title->netflixId() = u"https://api.test/api/catalog/titles/movies/1"_s;
    title->titleRegular() = name;
    title->releaseYear() = year;
    return title;
}

// The application's wiring over a fake network: the selected title and the reviews model ask,
// the commands call the review-site and film-database services, the answers come back.
class ReviewsRoad : public ServiceFixture
{
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override
    {
        installEnvironment({{Configuration::ReviewsBase, Base},
                            {Configuration::ReviewsApiKey, Key},
                            {Configuration::ImdbBase, Films}});
        context.start();
        // The reviews model saves its rows here and reads them back, so rows of an earlier test
        // must not remain.
        context.injector().get<KeyValueStore>().clear();
        // The listener gets a reference to an event that may be gone after the dispatch, so a copy
        // is kept. A type that is not in this list goes unseen by count and waitFor.
        for (const QString &type : {SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE, SystemErrorEvent::REVIEWS_ERROR,
                                    ServiceListResponse::IMDB_CAST_RESPONSE, ServiceListResponse::IMDB_PICTURES_RESPONSE,
                                    ServiceListResponse::REVIEWS_RESPONSE})
            bus().addEventListener(type, this, [this](const Event &event) { seen.push_back(event.clone()); });
    }

    EventDispatcher &bus() { return context.eventDispatcher(); }
    SelectedTitleModel &title() { return context.injector().get<SelectedTitleModel>(); }
    RottenTomatoesReviewsModel &reviews() { return context.injector().get<RottenTomatoesReviewsModel>(); }

    int count(const QString &type) const
    {
        return int(std::count_if(seen.begin(), seen.end(), [&](const auto &e) { return e->type() == type; }));
    }
    bool waitFor(const QString &type, int n = 1)
    {
        // Earlier events count too, and more than n are accepted. A test that needs an exact
        // number compares count itself.
        return QTest::qWaitFor([&] { return count(type) >= n; }, WaitMs);
    }
    QUrlQuery lastQuery() const { return QUrlQuery(loaders->requests().last().url); }

    // A title held with a match whose film-database number is id.
    void holdMatch(const QString &imdbId)
    {
        // The title is selected before the match is set on it. The assertion at the end leaves
        // just this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        title().setSelectedTitle(catalogTitle(u"Heat"_s, 1995));
        auto movie = std::make_shared<MovieVO>();
        movie->title = u"Heat"_s;
        movie->imdbId = imdbId;
        title().setRottenTomatoTitle(movie);
        ASSERT_EQ(title().rottenTomatoScore(), movie);
    }

    VandryContext context{nullptr, false};
    std::vector<std::unique_ptr<Event>> seen;
};

TEST_F(ReviewsRoad, TitleMatchRules)
{
    struct Case
    {
        const char *name;
        QString title;
        int year;
        std::vector<Found> answer;
        QString matched; // empty: none
    };
    // The rules a name goes through before an exact comparison: the first lower-case "and" becomes
    // "&", wherever it stands, so Band and Brothers turns into B& and Brothers; the ending ": The
    // Movie" is cut. Case and year have to agree, and the first of equal candidates wins.
    const std::vector<Case> cases = {
        {"the year counts", u"Salt and Pepper"_s, 2005, {{u"a"_s, u"Salt & Pepper"_s, 1999}, {u"b"_s, u"Salt & Pepper"_s, 2005}}, u"b"_s},
        {"the first and, even inside a word", u"Band and Brothers"_s, 2001,
         {{u"a"_s, u"Band & Brothers"_s, 2001}, {u"b"_s, u"B& and Brothers"_s, 2001}}, u"b"_s},
        {"upper case AND stays", u"SALT AND PEPPER"_s, 2005, {{u"a"_s, u"SALT & PEPPER"_s, 2005}}, QString()},
        {"without the movie suffix", u"Example: The Movie"_s, 2010, {{u"a"_s, u"Example"_s, 2010}}, u"a"_s},
        {"case counts", u"Heat"_s, 1995, {{u"a"_s, u"heat"_s, 1995}}, QString()},
        {"the first of two", u"Heat"_s, 1995, {{u"a"_s, u"Heat"_s, 1995}, {u"b"_s, u"Heat"_s, 1995}}, u"a"_s},
        {"no movies", u"Heat"_s, 1995, {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the match of the case before, so that it cannot pass for a result of this one.
        title().clearModel();
        seen.clear();
        loaders->setFallback([body = searchAnswer(c.answer)](const Loader::Request &) { return FakeReply::ok(body); });
        title().setSelectedTitle(catalogTitle(c.title, c.year));
        title().getRottenTomatoesScores();
        EXPECT_TRUE(title().loading());
        // The completion event comes with a match or without one, so the cases that expect none
        // can wait for it too.
        ASSERT_TRUE(waitFor(SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE));
        EXPECT_FALSE(title().loading());
        EXPECT_EQ(title().rottenTomatoScore() ? title().rottenTomatoScore()->id : QString(), c.matched);
    }
    EXPECT_EQ(lastQuery().queryItemValue(u"apikey"_s), Key);
}

TEST_F(ReviewsRoad, SupersededSearchEndsWithoutOverwritingTheMatch)
{
    // The first title's answer comes last and also lists a namesake of the second title.
    loaders->setFallback([](const Loader::Request &request) {
        const bool first = QUrlQuery(request.url).queryItemValue(u"q"_s) == u"Ronin"_s;
        // The answer to Ronin lists a Heat with the id old. Read late against the title selected
        // by then, it would match and replace new.
        FakeReply reply = FakeReply::ok(searchAnswer({{u"old"_s, u"Heat"_s, 1995}, {u"r"_s, u"Ronin"_s, 1998}}));
        if (!first)
            reply = FakeReply::ok(searchAnswer({{u"new"_s, u"Heat"_s, 1995}}));
        reply.delayMs = first ? 300 : 0;
        return reply;
    });
    title().setSelectedTitle(catalogTitle(u"Ronin"_s, 1998));
    title().getRottenTomatoesScores();
    title().setSelectedTitle(catalogTitle(u"Heat"_s, 1995));
    title().getRottenTomatoesScores();
    ASSERT_TRUE(waitFor(SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE, 2));
    ASSERT_TRUE(title().rottenTomatoScore());
    EXPECT_EQ(title().rottenTomatoScore()->id, u"new"_s);
    EXPECT_FALSE(title().loading());
}

TEST_F(ReviewsRoad, SearchFaultsEndTheLoading)
{
    // Two of the three replies arrive with a good HTTP status: one is no JSON, the other is JSON
    // holding just an error. A check of the status alone would take them for results.
    for (const FakeReply &reply : {FakeReply::ok("<html>Unrecognized domain</html>"), FakeReply::httpError(500),
                                   FakeReply::ok(R"({"error":"Account Inactive"})")}) {
        seen.clear();
        loaders->setFallback([reply](const Loader::Request &) { return reply; });
        title().setSelectedTitle(catalogTitle(u"Heat"_s, 1995));
        title().getRottenTomatoesScores();
        ASSERT_TRUE(waitFor(SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE));
        EXPECT_FALSE(title().loading());
        EXPECT_FALSE(title().rottenTomatoScore());
    }
}

TEST_F(ReviewsRoad, ReviewsPagedFromTheStartIndex)
{
    auto movie = std::make_shared<MovieVO>();
    movie->id = u"770672122"_s;
    struct Case
    {
        int requestCount;
        int startIndex;
        QString page;
        QString pageLimit;
        int currentIndex;
    };
    // The page is the start index divided by the limit, rounded up, plus 1, and the limit is the
    // request count held to 50. Start 35 with limit 25 gives 2 plus 1, page 3; a count of 100
    // becomes 50, and start 60 gives page 3 again. The index then moves to the start of that page,
    // (3 - 1) * 25 = 50 and (3 - 1) * 50 = 100.
    const std::vector<Case> cases = {{25, 0, u"1"_s, u"25"_s, 0},   {25, 10, u"2"_s, u"25"_s, 25},
                                     {25, 25, u"2"_s, u"25"_s, 25}, {25, 35, u"3"_s, u"25"_s, 50},
                                     {100, 60, u"3"_s, u"50"_s, 100}};
    // Answers for a movie the model does not hold are dropped, so it is set before the request.
    reviews().setMovie(movie);
    loaders->setFallback([](const Loader::Request &) { return FakeReply::ok(reviewsAnswer(140, 2)); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.startIndex);
        context.injector().get<UserModel>().setRequestCount(c.requestCount);
        seen.clear();
        bus().dispatchEvent(RequestDataEvent(RequestDataEvent::GET_ROTTEN_TOMATOES_REVIEWS_DATA, c.startIndex,
                                             QVariant::fromValue(movie)));
        ASSERT_TRUE(waitFor(ServiceListResponse::REVIEWS_RESPONSE));
        EXPECT_TRUE(loaders->requests().last().url.path().endsWith(u"/movies/770672122/reviews.json"_s));
        EXPECT_EQ(lastQuery().queryItemValue(u"review_type"_s), u"all"_s);
        EXPECT_EQ(lastQuery().queryItemValue(u"page"_s), c.page);
        EXPECT_EQ(lastQuery().queryItemValue(u"page_limit"_s), c.pageLimit);
        EXPECT_EQ(reviews().index(), c.currentIndex);
        EXPECT_EQ(reviews().total(), 140);
    }
}

TEST_F(ReviewsRoad, ReviewsModelHoldsRowsAndKeepsThem)
{
    const int requests = int(loaders->requests().size());
    reviews().getModelData();
    EXPECT_EQ(loaders->requests().size(), requests); // no movie, nothing asked
    EXPECT_FALSE(reviews().loading());

    auto movie = std::make_shared<MovieVO>();
    movie->id = u"9"_s;
    reviews().setMovie(movie);
    // A letter grade is used here; the label carries it as it stands, and B+ picks the good icon.
    loaders->setFallback([](const Loader::Request &) { return FakeReply::ok(reviewsAnswer(3, 3, u"B+"_s)); });
    reviews().getModelData();
    EXPECT_TRUE(reviews().loading());
    ASSERT_TRUE(waitFor(ServiceListResponse::REVIEWS_RESPONSE));
    EXPECT_FALSE(reviews().loading());
    ASSERT_TRUE(reviews().list());
    ASSERT_EQ(reviews().list()->size(), 3);
    const auto row = reviews().list()->first().value<std::shared_ptr<VYReviewVO>>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->label, u"Critic 0 - B+"_s);
    EXPECT_EQ(row->icon, Theme::picturePath(u"criticGood"_s));

    // Read back whole by a model made after a restart.
    RottenTomatoesReviewsModel again(bus(), context.injector().get<KeyValueStore>(), context.injector().get<UserModel>(),
                                     Clock::system());
    // Nothing was asked of this model, so its rows can only come from the store. Checking the
    // third row shows that the list was kept to its end.
    ASSERT_TRUE(again.list());
    ASSERT_EQ(again.list()->size(), 3);
    EXPECT_EQ(again.list()->at(2).value<std::shared_ptr<VYReviewVO>>()->label, u"Critic 2 - B+"_s);
}

TEST_F(ReviewsRoad, AnswersForWhatIsNoLongerHeldAreDropped)
{
    // Both kinds of answer take 100 ms, long enough to change what is held while the request is
    // out.
    loaders->setFallback([](const Loader::Request &request) {
        FakeReply reply = FakeReply::ok(request.url.path().endsWith(u"/reviews.json"_s)
                                                ? reviewsAnswer(3, 3)
                                                : QByteArray(R"({"list":[{"title":"Ada","img":{}}]})"));
        reply.delayMs = 100;
        return reply;
    });
    auto first = std::make_shared<MovieVO>();
    first->id = u"1"_s;
    reviews().setMovie(first);
    reviews().getModelData();
    // The replacement has no id. The answer for movie 1 still ends in a response event, which
    // tells the test that it came, but its rows must not reach the model.
    reviews().setMovie(std::make_shared<MovieVO>());
    ASSERT_TRUE(waitFor(ServiceListResponse::REVIEWS_RESPONSE));
    EXPECT_FALSE(reviews().list());
    EXPECT_FALSE(reviews().loading());

    ASSERT_NO_FATAL_FAILURE(holdMatch(u"4567"_s));
    title().getImdbCastInfo();
    // A new match with number 89 takes the place of 4567 while the cast for 4567 is on its way, so
    // that cast would belong to the wrong film.
    ASSERT_NO_FATAL_FAILURE(holdMatch(u"89"_s));
    ASSERT_TRUE(waitFor(ServiceListResponse::IMDB_CAST_RESPONSE));
    EXPECT_FALSE(title().imdbCastList());
    EXPECT_FALSE(title().loading());
}

TEST_F(ReviewsRoad, ClearingTheModelsDropsEveryRequestOut)
{
    loaders->setFallback([](const Loader::Request &request) {
        FakeReply reply = FakeReply::ok(request.url.path().endsWith(u"/reviews.json"_s) ? reviewsAnswer(3, 3)
                                                                                      : searchAnswer({{u"a"_s, u"Heat"_s, 1995}}));
        // The film database stays silent, so its request is still out when the models are cleared.
        // The other two answer after 100 ms.
        if (request.url.host() == QUrl(Films).host())
            return FakeReply::pending();
        reply.delayMs = 100;
        return reply;
    });
    auto movie = std::make_shared<MovieVO>();
    movie->id = u"1"_s;
    reviews().setMovie(movie);
    reviews().getModelData();
    title().setSelectedTitle(catalogTitle(u"Heat"_s, 1995));
    title().getRottenTomatoesScores();
    ASSERT_NO_FATAL_FAILURE(holdMatch(u"4567"_s));
    title().getImdbCastInfo();
    const int cancels = loaders->cancels();

    bus().dispatchEvent(SetDataEvent(SetDataEvent::CLEAR_MODELS));
    EXPECT_FALSE(reviews().loading());
    EXPECT_EQ(loaders->cancels(), cancels + 1); // the film database's request
    // One cancel for three requests means the other two may still get their answers. 300 ms is
    // well past their 100, so an event they caused would be in seen.
    QTest::qWait(300);
    // The failure text is built only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(seen.empty()) << seen.front()->type().toStdString();
    EXPECT_FALSE(reviews().list());
}

TEST_F(ReviewsRoad, ReviewsFailureEndsTheLoadingWithItsOwnMessage)
{
    auto movie = std::make_shared<MovieVO>();
    movie->id = u"9"_s;
    reviews().setMovie(movie);
    loaders->setFallback([](const Loader::Request &) {
        // The answer quotes the key back; the fault text has to show the mark in its place.
        return FakeReply::ok(QByteArray(R"({"error":"Bad key )") + Key.toUtf8() + "\"}");
    });
    reviews().getModelData();
    ASSERT_TRUE(waitFor(SystemErrorEvent::REVIEWS_ERROR));
    EXPECT_FALSE(reviews().loading());
    const auto &error = dynamic_cast<const SystemErrorEvent &>(*seen.back());
    EXPECT_EQ(error.details(), u"The reviews could not be loaded."_s);
    // 0, because the HTTP exchange went well and the error is in the body.
    EXPECT_EQ(error.fault().httpStatus(), 0);
    EXPECT_EQ(error.fault().faultString(), u"Bad key "_s + Redactor::Mark);

    // An id that cannot go into a path sends nothing and fails the same way.
    movie->id = u"../9"_s;
    seen.clear();
    const int requests = int(loaders->requests().size());
    // The model shares the movie object, so the changed id counts without another setMovie. The
    // two dots would climb out of the movies path, and the id is refused before a request is made.
    reviews().getModelData();
    ASSERT_TRUE(waitFor(SystemErrorEvent::REVIEWS_ERROR));
    EXPECT_EQ(loaders->requests().size(), requests);
    EXPECT_FALSE(reviews().loading());
}

TEST_F(ReviewsRoad, FilmDatabaseNumbers)
{
    struct Case
    {
        QString id;
        QString path; // empty: nothing sent
    };
    // The number is padded with zeros to seven digits behind tt: 4567 becomes tt0004567 and 12
    // becomes tt0000012. Eight digits go through unpadded. Nine digits, a letter or a path step
    // are refused.
    const std::vector<Case> cases = {{u"4567"_s, u"/title/json/tt0004567/fullcredits/cast"_s},
                                     {u"12"_s, u"/title/json/tt0000012/fullcredits/cast"_s},
                                     {u"12345678"_s, u"/title/json/tt12345678/fullcredits/cast"_s},
                                     {u"123456789"_s, QString()},
                                     {u"12a"_s, QString()},
                                     {u"1/../../x"_s, QString()}};
    loaders->setFallback([](const Loader::Request &) {
        return FakeReply::ok(R"({"list":[{"title":"Ada","img":{"url":"http://img.test/a.jpg"}}]})");
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        ASSERT_NO_FATAL_FAILURE(holdMatch(c.id));
        seen.clear();
        loaders->clear();
        title().getImdbCastInfo();
        ASSERT_TRUE(waitFor(ServiceListResponse::IMDB_CAST_RESPONSE));
        EXPECT_FALSE(title().loading());
        // A refused id still gives the response event, with an empty list and not a missing one,
        // so the loading ends the same way.
        if (c.path.isEmpty()) {
            EXPECT_TRUE(loaders->requests().isEmpty());
            EXPECT_TRUE(title().imdbCastList()->isEmpty());
        } else {
            ASSERT_EQ(loaders->requests().size(), 1);
            EXPECT_EQ(loaders->requests().first().url.toString(), Films + c.path);
            ASSERT_EQ(title().imdbCastList()->size(), 1);
            EXPECT_EQ(title().imdbCastList()->first().value<std::shared_ptr<ImdbCastVO>>()->name, u"Ada"_s);
        }
    }
}

TEST_F(ReviewsRoad, AFilmDatabaseAnswerPastTheBoundIsRefusedUnread)
{
    // A page well within the bound is read; one past it gives no results, like a failed load.
    ASSERT_NO_FATAL_FAILURE(holdMatch(u"4567"_s));
    const QByteArray picture = "<header></header><img src=\"http://img.test/b.jpg\"><footer></footer>";
    const QByteArray cast = R"({"list":[{"title":"Ada","img":{"url":"http://img.test/a.jpg"}}]})";
    struct Case
    {
        qsizetype padding;
        qsizetype rows;
    };
    for (const Case c : {Case{200 * 1024, 1}, Case{300 * 1024, 0}}) {
        SCOPED_TRACE(c.padding);
        // Blanks at the end change neither the JSON nor the page, so a difference in rows comes
        // from the size. The bound lies between 200 and 300 KiB.
        const QByteArray blank(c.padding, ' ');
        loaders->setFallback([&](const Loader::Request &request) {
            return FakeReply::ok(request.url.path().endsWith(u"/cast"_s) ? cast + blank : picture + blank);
        });
        seen.clear();
        title().getImdbPictureInfo();
        ASSERT_TRUE(waitFor(ServiceListResponse::IMDB_PICTURES_RESPONSE));
        EXPECT_EQ(title().imdbPictureList()->size(), c.rows);
        title().getImdbCastInfo();
        ASSERT_TRUE(waitFor(ServiceListResponse::IMDB_CAST_RESPONSE));
        EXPECT_EQ(title().imdbCastList()->size(), c.rows);
        EXPECT_FALSE(title().loading());
    }
}

TEST_F(ReviewsRoad, LatestPicturesRequestWins)
{
    ASSERT_NO_FATAL_FAILURE(holdMatch(u"4567"_s));
    int asked = 0;
    loaders->setFallback([&asked](const Loader::Request &) {
        // The first request is left open, so the second finds it still running and has to cancel
        // it.
        if (asked++ == 0)
            return FakeReply::pending();
        return FakeReply::ok("<header></header><img src=\"http://img.test/b.jpg\" width=\"9\"><footer></footer>");
    });
    title().getImdbPictureInfo();
    // The cancelled request reports its end during this call, so the count below needs no wait.
    title().getImdbPictureInfo();
    // The first one ended at once, cancelled, with no results.
    EXPECT_EQ(count(ServiceListResponse::IMDB_PICTURES_RESPONSE), 1);
    EXPECT_EQ(loaders->cancels(), 1);
    // 2, because the cancelled request already counts as one.
    ASSERT_TRUE(waitFor(ServiceListResponse::IMDB_PICTURES_RESPONSE, 2));
    ASSERT_EQ(title().imdbPictureList()->size(), 1);
    const auto picture = title().imdbPictureList()->first().value<std::shared_ptr<ImdbPictureVO>>();
    EXPECT_EQ(picture->image, u"http://img.test/b.jpg"_s);
    // The width is read from the attribute of the tag and held as a number.
    EXPECT_EQ(picture->imageWidth, 9);
    EXPECT_EQ(loaders->requests().last().url.path(), u"/title/tt0004567/mediaindex"_s);

    // A cast answer that is no JSON is no results.
    loaders->setFallback([](const Loader::Request &) { return FakeReply::ok("not json"); });
    title().getImdbCastInfo();
    ASSERT_TRUE(waitFor(ServiceListResponse::IMDB_CAST_RESPONSE));
    EXPECT_TRUE(title().imdbCastList()->isEmpty());
    EXPECT_FALSE(title().loading());
}

} // namespace
