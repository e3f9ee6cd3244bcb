#include "support/ContextStandIn.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "models/AdvancedSearchModel.h"
#include "models/SeasonsModel.h"
#include "models/UserModel.h"
#include "platform/KeyValueStore.h"
#include "webapis/services/TitlesService.h"
#include "webapis/vo/FormatAvailabilityVO.h"

#include <QDateTime>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Titles = QList<std::shared_ptr<CatalogItemVO>>;

// The advanced search and a season's discs through the application's wiring, against the stand-in
// over real HTTP; what they find is checked against the stand-in's REST catalog.
class AdvancedSearchAgainstStandIn : public ContextStandIn
{
protected:
    static void SetUpTestSuite() { setUpSuite(u"vandry-tests-advanced-standin"_s); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ContextStandIn::SetUp());
        // Each test uses one of the two models, and the shared fixture registers the page and
        // error events of both.
        countPages(ModelUpdateEvent::ADVANCED_SEARCH_MODEL_CHANGE);
        countPages(ModelUpdateEvent::SEASONS_MODEL_CHANGE);
        countErrors(SystemErrorEvent::ADVANCED_SEARCH_ERROR);
        countErrors(SystemErrorEvent::SEASONS_ERROR);
    }

    static QString idOf(const QVariant &row) { return row.value<std::shared_ptr<CatalogItemVO>>()->netflixId(); }
};

// Tells whether a title can be streamed at the given moment. The first format labelled instant
// decides; a missing list or label means no. The start is included and the end is not: a window
// from 10:00 to 12:00 holds at 10:00 but no longer at 12:00. A missing start means unavailable,
// while a missing end leaves the window open.
bool instantNow(const CatalogItemVO &title, const QDateTime &now)
{
    if (!title.formatsList())
        return false;
    for (const auto &format : *title.formatsList()) {
        if (format->label == u"instant"_s)
            return format->availableFrom.isValid() && format->availableFrom <= now
                   && (!format->availableUntil.isValid() || now < format->availableUntil);
    }
    return false;
}

} // namespace

TEST_F(AdvancedSearchAgainstStandIn, ATermAndRatingsFindExactlyTheCatalogsMatchesPagedToTheEnd)
{
    const QString term = u"The"_s;
    // These ratings must match the three switches set on the model below, because the expected set
    // is filtered with them.
    const QSet<QString> ratings = {u"R"_s, u"TV-MA"_s, u"PG-13"_s};
    AdvancedSearchModel &model = context->injector().get<AdvancedSearchModel>();
    model.setTerm(term);
    model.setREnabled(true);
    model.setTvMaEnabled(true);
    model.setPG13Enabled(true);
    ASSERT_TRUE(model.dataNeedsRefresh());

    QSet<QString> found;
    ASSERT_TRUE(page([&] { model.getModelData(); }));
    const int total = model.total();
    ASSERT_GT(total, 2 * model.pageSize()) << "more than two pages, so the paging is walked";
    for (int round = 0;; ++round) {
        // A model that kept reporting a next page would loop forever; this ends the test after
        // twenty pages.
        ASSERT_LT(round, 20);
        // The bound starts again at infinity for each page, so the order is checked within a page
        // and its first title always passes.
        double above = INFINITY;
        for (const QVariant &row : *model.list()) {
            const auto title = row.value<std::shared_ptr<CatalogItemVO>>();
            found.insert(title->netflixId());
            EXPECT_LE(title->averageRating(), above) << "best rated first: " << title->titleRegular().toStdString();
            above = title->averageRating();
        }
        if (!model.isNext())
            break;
        ASSERT_TRUE(page([&] { model.getNext(); }));
    }
    // A set counts a title once however many pages show it, so reaching the total means that no
    // title was skipped.
    EXPECT_EQ(found.size(), total);
    EXPECT_FALSE(model.dataNeedsRefresh());

    // The stand-in's REST search of the same term, with the titles' formats, filtered here.
    TitlesService titles;
    // One moment serves all titles, so a window that ends during the loop cannot split the result.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QSet<QString> expected;
    int seen = 0;
    int catalogTotal = 0;
    do {
        std::unique_ptr<Event> kept;
        titles.getCatalogListByTitle(term, seen, 500, u"@title,@formats"_s);
        const auto *event = waitFor(titles, NetflixResultEvent::CATALOG_RESULT, kept);
        ASSERT_TRUE(event);
        const Titles batch = event->result().value<Titles>();
        // An empty batch would leave seen unchanged and the loop would never end. With 1200
        // matches the batches start at 0, 500 and 1000.
        ASSERT_FALSE(batch.isEmpty());
        catalogTotal = titles.numberOfResults();
        seen += int(batch.size());
        for (const auto &title : batch) {
            ASSERT_TRUE(title->titleRegular().contains(term, Qt::CaseInsensitive));
            // The model was given no format criterion, yet the sets agree only if its search keeps
            // to titles that can be streamed now.
            if (ratings.contains(title->rating()) && instantNow(*title, now))
                expected.insert(title->netflixId());
        }
    } while (seen < catalogTotal);
    EXPECT_GT(catalogTotal, total) << "the ratings and the format narrow the term";
    EXPECT_EQ(found, expected);

    const QJsonArray queries = logContaining(u"/odata/v2/Catalog/Titles"_s);
    ASSERT_FALSE(queries.isEmpty());
    for (const QJsonValue &entry : queries)
        EXPECT_EQ(entry[u"status"_s].toInt(), 200);
}

TEST_F(AdvancedSearchAgainstStandIn, ASeasonsDiscsAreTheStandInsListingOfThatSeason)
{
    TitlesService titles;
    std::unique_ptr<Event> kept;
    titles.getTitlesByAdvancedSearch(QString(), 0, 1, u"Type eq 'Series'"_s);
    const auto *found = waitFor(titles, NetflixResultEvent::ADVANCED_TITLE_RESULT, kept);
    ASSERT_TRUE(found);
    const Titles anySeries = found->result().value<Titles>();
    ASSERT_EQ(anySeries.size(), 1);

    // The one-title search serves just to get an id; the seasons come from this second request.
    titles.getTitleById(anySeries.first()->netflixId(), CatalogItemVO::EXPAND_SEASONS);
    const auto *details = waitFor(titles, NetflixResultEvent::TITLE_RESULT, kept);
    ASSERT_TRUE(details);
    const Titles seriesTitle = details->result().value<Titles>();
    ASSERT_EQ(seriesTitle.size(), 1);
    const std::shared_ptr<CatalogItemVO> series = seriesTitle.first();
    ASSERT_TRUE(series->seasonsList() && !series->seasonsList()->isEmpty());
    const std::shared_ptr<LinkItemVO> season = series->seasonsList()->last();

    // The season's own record lists its discs.
    titles.getTitleById(season->url, CatalogItemVO::EXPAND_DISCS);
    const auto *seasonDetails = waitFor(titles, NetflixResultEvent::TITLE_RESULT, kept);
    ASSERT_TRUE(seasonDetails);
    const auto seasonRecord = seasonDetails->result().value<Titles>().value(0);
    // An empty answer yields a null record, which is tested first. Two discs or more are needed
    // for the order to mean anything.
    ASSERT_TRUE(seasonRecord && seasonRecord->discsList() && seasonRecord->discsList()->size() >= 2);
    QStringList listed;
    for (const auto &disc : *seasonRecord->discsList())
        listed << disc->url;

    SeasonsModel &model = context->injector().get<SeasonsModel>();
    model.setTitle(series, season);
    ASSERT_TRUE(page([&] { model.getModelData(); }));
    EXPECT_FALSE(model.loading());
    ASSERT_TRUE(model.discs());
    QStringList discs;
    for (const QVariant &row : *model.discs())
        discs << idOf(row);
    // These are lists and not sets, so the discs must also come in the same order.
    EXPECT_EQ(discs, listed);
    EXPECT_FALSE(model.dataNeedsRefresh());
    const QJsonArray asked = logContaining(u"/discs"_s);
    ASSERT_FALSE(asked.isEmpty());
    // The model's request was the latest one for discs, hence the last log entry.
    EXPECT_EQ(asked.last()[u"params"_s][u"max_results"_s].toString(), u"25"_s);
    EXPECT_EQ(asked.last()[u"signature"_s].toString(), u"verified"_s);
}
