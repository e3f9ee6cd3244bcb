#include "support/SignedInStandIn.h"
#include "support/Wait.h"

#include "app/VandryContext.h"
#include "events/ModelUpdateEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "models/RottenTomatoesReviewsModel.h"
#include "models/SelectedTitleModel.h"
#include "models/vos/ImdbCastVO.h"
#include "models/vos/ImdbPictureVO.h"
#include "models/vos/VYReviewVO.h"
#include "platform/KeyValueStore.h"
#include "platform/NetworkLoaderFactory.h"
#include "reviewsapi/vos/MovieVO.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/services/TitlesService.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Titles = QList<std::shared_ptr<CatalogItemVO>>;

// The application's review-site and film-database wiring against the stand-in over real HTTP.
class ReviewsAgainstStandIn : public SignedInStandIn
{
protected:
    // Hides the base's static method of the same name, so the base has to be called by hand or its
    // suite set-up would not run. Test mode makes QStandardPaths give test locations instead of
    // the user's real ones.
    static void SetUpTestSuite()
    {
        SignedInStandIn::SetUpTestSuite();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(u"vandry-tests-reviews-standin"_s);
    }

    void SetUp() override
    {
        // A fatal failure inside the base's SetUp only returns from that function; the macro makes
        // this one stop too instead of starting a context on a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(SignedInStandIn::SetUp());
        ServiceStorage::getInstance().setKey(consumerKey());
        ServiceStorage::getInstance().setSecret(consumerSecret());
        KeyValueStore(VandryContextBase::APPLICATION_STORE).clear();
        context = std::make_unique<VandryContext>(nullptr, false);
        context->start();
        // The type is captured by copy because each listener outlives its turn of the loop. The
        // captured fixture stays valid, as TearDown destroys the context first.
        for (const QString &type : {SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE, SystemErrorEvent::REVIEWS_ERROR,
                                    ServiceListResponse::REVIEWS_RESPONSE, ServiceListResponse::IMDB_CAST_RESPONSE,
                                    ServiceListResponse::IMDB_PICTURES_RESPONSE})
            context->eventDispatcher().addEventListener(type, this, [this, type](const Event &) { ++counts[type]; });
    }

    void TearDown() override
    {
        // The context goes first because its listeners write to counts. Left to the destructor,
        // counts, declared after context, would be destroyed before it.
        context.reset();
        SignedInStandIn::TearDown();
    }

    SelectedTitleModel &title() { return context->injector().get<SelectedTitleModel>(); }
    RottenTomatoesReviewsModel &reviews() { return context->injector().get<RottenTomatoesReviewsModel>(); }

    // Makes the call and waits until one more event of the type has been counted, or returns false
    // after WaitMs. The count is taken before the call, so an event sent while the call still runs
    // is not missed: with 3 counted before, the wait ends at 4.
    bool after(const QString &type, const std::function<void()> &call)
    {
        const int before = counts[type];
        call();
        return QTest::qWaitFor([&] { return counts[type] > before; }, WaitMs);
    }

    // Searches through a service of its own, not through the context. A timeout is recorded as a
    // failure but does not stop the test, and the list is then empty, so callers assert that it is
    // not.
    Titles firstTitles(int count)
    {
        TitlesService titles;
        std::unique_ptr<Event> kept;
        const char owner = 0;
        titles.addEventListener(NetflixResultEvent::ADVANCED_TITLE_RESULT, &owner,
                                [&kept](const Event &event) { kept = event.clone(); });
        titles.getTitlesByAdvancedSearch(QString(), 0, count, {}, u"Name"_s);
        EXPECT_TRUE(QTest::qWaitFor([&kept] { return kept != nullptr; }, WaitMs));
        // The cast gives null both for no event and for an event of another class, so either case
        // ends in the empty list.
        const auto *result = dynamic_cast<const NetflixResultEvent *>(kept.get());
        return result ? result->result().value<Titles>() : Titles();
    }

    // The matched movie of each title, or none.
    std::shared_ptr<MovieVO> match(const std::shared_ptr<CatalogItemVO> &catalogTitle)
    {
        // Clearing first keeps a previous title's score from being read as this one's. The
        // completion event is expected without a match as well, so a null score means no match,
        // while a missing event fails the test.
        title().clearModel();
        title().setSelectedTitle(catalogTitle);
        EXPECT_TRUE(after(SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE, [&] { title().getRottenTomatoesScores(); }));
        EXPECT_FALSE(title().loading());
        return title().rottenTomatoScore();
    }

    std::unique_ptr<VandryContext> context;
    // Events seen so far by type; a type not seen yet reads as 0.
    QHash<QString, int> counts;
};

TEST_F(ReviewsAgainstStandIn, DemoTitlesMatchedReviewsPagedCastAndPicturesRead)
{
    const Titles titles = firstTitles(30);
    ASSERT_FALSE(titles.isEmpty());
    std::shared_ptr<MovieVO> matched;
    std::shared_ptr<CatalogItemVO> matchedTitle;
    int unmatched = 0;
    for (const auto &catalogTitle : titles) {
        const std::shared_ptr<MovieVO> movie = match(catalogTitle);
        if (!movie) {
            ++unmatched;
            continue;
        }
        // The review site lists a namesake of another year first for some titles.
        EXPECT_EQ(movie->title, catalogTitle->titleRegular());
        EXPECT_EQ(movie->year, int(catalogTitle->releaseYear()));
        // Only a match with a film-database number will do, since the cast and pictures are
        // fetched later for the same title.
        if (!matched && !movie->imdbId.isEmpty()) {
            matched = movie;
            matchedTitle = catalogTitle;
        }
    }
    // Makes sure the titles also exercised the path without a match.
    EXPECT_GT(unmatched, 0);
    ASSERT_TRUE(matched);

    // Its critic reviews, a page at a time.
    reviews().setMovie(matched);
    ASSERT_TRUE(after(ServiceListResponse::REVIEWS_RESPONSE, [&] { reviews().getModelData(); }));
    EXPECT_FALSE(reviews().loading());
    ASSERT_TRUE(reviews().list());
    const int total = reviews().total();
    // The first page is full or holds all there is: with a page size of 20, 7 reviews give 7 rows
    // and 25 give 20.
    EXPECT_EQ(reviews().list()->size(), std::min(total, reviews().pageSize()));
    if (reviews().isNext()) {
        ASSERT_TRUE(after(ServiceListResponse::REVIEWS_RESPONSE, [&] { reviews().getNext(); }));
        // The index counts reviews, not pages, so one step on from 0 it equals the page size.
        EXPECT_EQ(reviews().index(), reviews().pageSize());
        EXPECT_EQ(reviews().total(), total);
        // The second page holds what the first left over, up to a full page: 25 reviews at 20 a
        // page leave 5.
        EXPECT_EQ(reviews().list()->size(), std::min(total - reviews().pageSize(), reviews().pageSize()));
        for (const QVariant &row : *reviews().list())
            EXPECT_FALSE(row.value<std::shared_ptr<VYReviewVO>>()->label.isEmpty());
    }
    EXPECT_EQ(counts[SystemErrorEvent::REVIEWS_ERROR], 0);

    // Cast and pictures from the film database, by the match's number.
    ASSERT_TRUE(match(matchedTitle));
    // The loop went on to other titles after choosing this one, so the match is made again above
    // to put its number back into the model.
    ASSERT_TRUE(after(ServiceListResponse::IMDB_CAST_RESPONSE, [&] { title().getImdbCastInfo(); }));
    ASSERT_TRUE(title().imdbCastList());
    ASSERT_FALSE(title().imdbCastList()->isEmpty());
    for (const QVariant &row : *title().imdbCastList()) {
        const auto member = row.value<std::shared_ptr<ImdbCastVO>>();
        // A row holding another type would come out as a null pointer, which must stop the test
        // before it is read.
        ASSERT_TRUE(member);
        EXPECT_FALSE(member->name.isEmpty());
        EXPECT_EQ(member->imageWidth, 32);
    }
    ASSERT_TRUE(after(ServiceListResponse::IMDB_PICTURES_RESPONSE, [&] { title().getImdbPictureInfo(); }));
    ASSERT_TRUE(title().imdbPictureList());
    ASSERT_FALSE(title().imdbPictureList()->isEmpty());
    const QString media = configuration.value(Configuration::ImdbBase) + u"/media/tt"_s;
    for (const QVariant &row : *title().imdbPictureList()) {
        const auto picture = row.value<std::shared_ptr<ImdbPictureVO>>();
        // Only the gallery's own pictures, entities decoded, each a whole web address.
        EXPECT_TRUE(picture->image.startsWith(media)) << picture->image.toStdString();
        EXPECT_TRUE(picture->image.endsWith(u"._V1._SS90_.jpg?crop=1&size=s"_s)) << picture->image.toStdString();
        EXPECT_GT(picture->imageWidth, 0);
    }
    // The poster, last, is written relative to the page's address and read all the same.
    const auto poster = title().imdbPictureList()->last().value<std::shared_ptr<ImdbPictureVO>>();
    EXPECT_TRUE(poster->image.startsWith(media)) << poster->image.toStdString();
    EXPECT_TRUE(poster->image.endsWith(u"_poster._V1._SS90_.jpg?crop=1&size=s"_s)) << poster->image.toStdString();
    EXPECT_FALSE(title().loading());

    // The key travelled in every request but never reached the stand-in's log.
    const QJsonArray log = logContaining(u"/reviews/"_s);
    // With an empty log the loop below would pass without checking anything.
    ASSERT_FALSE(log.isEmpty());
    const QString key = configuration.value(Configuration::ReviewsApiKey);
    // Every string contains the empty string, so an empty key would fail each entry for the wrong
    // reason.
    ASSERT_FALSE(key.isEmpty());
    for (const QJsonValue &entry : log)
        EXPECT_FALSE(QString::fromUtf8(QJsonDocument(entry.toObject()).toJson()).contains(key));
}

TEST_F(ReviewsAgainstStandIn, ErrorFormsOfTheReviewSite)
{
    for (const QString &id : {u"notjson"_s, u"unrecognized"_s, u"000"_s}) {
        SCOPED_TRACE(id.toStdString());
        auto movie = std::make_shared<MovieVO>();
        movie->id = id;
        reviews().setMovie(movie);
        ASSERT_TRUE(after(SystemErrorEvent::REVIEWS_ERROR, [&] { reviews().getModelData(); }));
        EXPECT_FALSE(reviews().loading());
    }
}

TEST_F(ReviewsAgainstStandIn, WrongKeyGetsTheSitesErrorForm)
{
    // Fetched while the fixture's full settings are in force, because the environment installed
    // below holds only the review site's base and key.
    const Titles titles = firstTitles(10);
    ASSERT_FALSE(titles.isEmpty());
    // The review site's clients are made on first use, with the settings of then.
    ServiceEnvironment environment;
    environment.configuration = Configuration::fromValues(
            {{Configuration::ReviewsBase, configuration.value(Configuration::ReviewsBase)},
             {Configuration::ReviewsApiKey, u"wrongkey0000000000000000"_s}});
    environment.loaderFactory = std::make_shared<NetworkLoaderFactory>(20000);
    ServiceEnvironment::install(environment);

    std::unique_ptr<Event> error;
    // Runs beside the fixture's counting listener and keeps a copy of the event, whose fault text
    // is checked afterwards.
    context->eventDispatcher().addEventListener(SystemErrorEvent::REVIEWS_ERROR, &error,
                                                [&error](const Event &event) { error = event.clone(); });
    auto movie = std::make_shared<MovieVO>();
    movie->id = u"1"_s;
    reviews().setMovie(movie);
    ASSERT_TRUE(after(SystemErrorEvent::REVIEWS_ERROR, [&] { reviews().getModelData(); }));
    ASSERT_TRUE(error);
    // Casting to a reference throws on a wrong event class, which fails the test rather than
    // reading through null.
    EXPECT_EQ(dynamic_cast<const SystemErrorEvent &>(*error).fault().faultString(), u"Account Inactive"_s);

    // match() still demands the completion event, so a refused key has to end as a title without a
    // match, not as a wait that never finishes.
    for (const auto &catalogTitle : titles)
        EXPECT_FALSE(match(catalogTitle));
}

} // namespace
