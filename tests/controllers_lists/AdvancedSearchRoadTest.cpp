/*
 * Checks two lookups over the application's wiring: the advanced search and the discs of a season.
 * The first cases call AdvancedSearchService::queryFor() directly on a criteria model and compare
 * the term, filter and order it makes, with nothing sent. The later ones send a request through
 * the fake network and check its address and parameters, the model's state and the order of the
 * events after a failure. The last one cancels both lookups while they are out.
 */
#include "controllers_lists/ListRoadFixture.h"

#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/AdvancedSearchModel.h"
#include "models/SeasonsModel.h"
#include "models/UserModel.h"
#include "services/AdvancedSearchService.h"
#include "services/SeasonsService.h"
#include "utils/TransformUtil.h"

#include <QUrlQuery>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

// Lets GoogleTest print a query in words when a comparison fails. It is found through the
// namespace of the type, so it has to stay outside the unnamed namespace below.
void PrintTo(const AdvancedSearchService::Query &query, std::ostream *os)
{
    *os << "term \"" << query.term.toStdString() << "\" filter \"" << query.filter.toStdString() << "\" order \""
        << query.orderBy.toStdString() << '"';
}

namespace {

using M = AdvancedSearchModel;
using Query = AdvancedSearchService::Query;

// The filter of a model nobody has changed; most expectations below build on it.
const QString Instant = u"Instant/Available eq true"_s;
// The order of an unchanged model.
const QString Top = u"AverageRating desc"_s;

// A catalog page in which the total and the number of entries are independent: odata(93, 3) claims
// 93 titles and carries three, numbered from 1.
QByteArray odata(int count, int entries)
{
    QByteArray xml = "<feed xmlns=\"http://www.w3.org/2005/Atom\""
                     " xmlns:d=\"http://schemas.microsoft.com/ado/2007/08/dataservices\""
                     " xmlns:m=\"http://schemas.microsoft.com/ado/2007/08/dataservices/metadata\">"
                     "<title>Titles</title><m:count>"
                   + QByteArray::number(count) + "</m:count>";
    for (int i = 1; i <= entries; ++i)
        xml += "<entry><id>e" + QByteArray::number(i) + "</id><m:properties><d:Name>Title " + QByteArray::number(i)
             + "</d:Name></m:properties></entry>";
    return xml + "</feed>";
}

// The advanced search and a season's discs over the application's wiring.
class AdvancedSearchRoad : public ListRoad
{
protected:
    M &model() { return injector().get<M>(); }
};

} // namespace

TEST_F(AdvancedSearchRoad, TheCriteriaBecomeTheFilterAndTheOrder)
{
    struct Case
    {
        const char *name;
        // Changes the criteria of a fresh model before the query is made.
        std::function<void(M &)> set;
        // Handed to queryFor() separately, not set on the model.
        QString term;
        // Term, filter and order, in that sequence.
        Query expected;
    };
    const auto none = [](M &) {};
    // A plain term stays in the query's own field. A synopsis search moves it into the filter
    // instead, with the quote of o'day doubled, and leaves the field empty so that the names are
    // not tested twice. A format or an order the model does not know is left out rather than
    // passed on.
    const Case cases[] = {
            {"the defaults", none, {}, {{}, Instant, Top}},
            {"a term goes to the client, which tests the names", none, u"day"_s, {u"day"_s, Instant, Top}},
            {"a synopsis search writes the whole test itself", [](M &m) { m.setIncludeSynopsisSearch(true); },
             u"o'day"_s,
             {{},
              u"(Name eq trim('o''day') or substringof(trim('o''day'), Name) or substringof(trim('o''day'), Synopsis))"
              " and Instant/Available eq true"_s,
              Top}},
            {"a synopsis search without a term", [](M &m) { m.setIncludeSynopsisSearch(true); }, {}, {{}, Instant, Top}},
            {"disc", [](M &m) { m.setReturnType(M::DVD); }, {}, {{}, u"Dvd/Available eq true"_s, Top}},
            {"Blu-ray", [](M &m) { m.setReturnType(M::BLU_RAY); }, {}, {{}, u"BluRay/Available eq true"_s, Top}},
            {"two ratings",
             [](M &m) {
                 // Switched on as PG, then G, but the filter lists G first: the order is fixed and
                 // does not follow the calls.
                 m.setPGEnabled(true);
                 m.setGEnabled(true);
             },
             {},
             {{}, Instant + u" and (Rating eq 'G' or Rating eq 'PG')"_s, Top}},
            {"all eleven ratings are no narrowing",
             [](M &m) {
                 // With all of them on the filter is the same as with none, so no long list of
                 // ratings is sent.
                 for (int rating = 0; rating < M::RatingCount; ++rating)
                     m.setRatingEnabled(M::Rating(rating), true);
             },
             {},
             {{}, Instant, Top}},
            {"an unknown format is none",
             [](M &m) {
                 // The whole text is dropped, including the part that looks like a valid format.
                 // The rating then stands alone, without an and in front.
                 m.setReturnType(u"Dvd/Available eq true or Rating eq 'NC-17'"_s);
                 m.setUREnabled(true);
             },
             u"x"_s,
             {u"x"_s, u"(Rating eq 'UR')"_s, Top}},
            {"no format and no rating", [](M &m) { m.setReturnType({}); }, {}, {{}, {}, Top}},
            {"by year", [](M &m) { m.setSortBy(M::RELEASE_YEAR); }, {}, {{}, Instant, u"ReleaseYear desc"_s}},
            {"ascending", [](M &m) { m.setSortDirection(M::ASC); }, {}, {{}, Instant, u"AverageRating asc"_s}},
            {"instant dates",
             [](M &m) {
                 // The date is ordered by its year and belongs to the instant format, which is
                 // still the chosen one here.
                 m.setSortBy(M::AVAILABLE_FROM);
                 m.setSortDirection(M::ASC);
             },
             {},
             {{}, Instant, u"year(Instant/AvailableFrom) asc"_s}},
            {"instant end dates", [](M &m) { m.setSortBy(M::AVAILABLE_TO); }, {},
             {{}, Instant, u"year(Instant/AvailableTo) desc"_s}},
            {"disc dates are not ordered by",
             [](M &m) {
                 // The sort is chosen while the format is still instant. Switching to disc
                 // afterwards must empty the order, because those dates exist for instant titles
                 // only.
                 m.setSortBy(M::AVAILABLE_FROM);
                 m.setReturnType(M::DVD);
             },
             {},
             {{}, u"Dvd/Available eq true"_s, {}}},
            {"Blu-ray end dates are not ordered by",
             [](M &m) {
                 // The same rule for the end date and the other disc format.
                 m.setSortBy(M::AVAILABLE_TO);
                 m.setReturnType(M::BLU_RAY);
             },
             {},
             {{}, u"BluRay/Available eq true"_s, {}}},
            {"an unknown order", [](M &m) { m.setSortBy(u"Name desc,Id"_s); }, {}, {{}, Instant, {}}},
            {"an unknown direction", [](M &m) { m.setSortDirection(u"desc,Name"_s); }, {}, {{}, Instant, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The model takes stored criteria, so whatever an earlier row left behind has to go before
        // the next one is built.
        injector().get<KeyValueStore>().clear();
        // A model of its own for each row, apart from the one the application holds.
        M criteria(bus(), injector().get<KeyValueStore>(), injector().get<UserModel>(), Clock::system());
        c.set(criteria);
        EXPECT_EQ(AdvancedSearchService::queryFor(criteria, c.term), c.expected);
    }
}

TEST_F(AdvancedSearchRoad, EachRatingFlagTestsItsOwnRating)
{
    // Must stand in the order of M::Rating, because one index picks both the flag and the text.
    const QString texts[] = {u"G"_s,    u"TV-Y"_s, u"TV-Y7"_s, u"PG"_s,    u"TV-PG"_s, u"PG-13"_s,
                             u"TV-14"_s, u"R"_s,    u"NC-17"_s, u"TV-MA"_s, u"UR"_s};
    for (int rating = 0; rating < M::RatingCount; ++rating) {
        SCOPED_TRACE(texts[rating].toStdString());
        injector().get<KeyValueStore>().clear();
        M criteria(bus(), injector().get<KeyValueStore>(), injector().get<UserModel>(), Clock::system());
        criteria.setRatingEnabled(M::Rating(rating), true);
        // Even a single rating is put in brackets, which keeps the or of several ratings apart
        // from the and before them.
        EXPECT_EQ(AdvancedSearchService::queryFor(criteria, {}).filter,
                  Instant + u" and (Rating eq '"_s + texts[rating] + u"')"_s);
    }
}

TEST_F(AdvancedSearchRoad, StoredValuesTheCatalogDoesNotKnowNeverReachTheQuery)
{
    struct Case
    {
        // The key in the store that the model reads this criterion from.
        const char *key;
        QString stored;
        Query expected;
    };
    // An unknown format or direction falls back to the default, while an unknown sort leaves the
    // order empty. The row with Dvd is the counterpart: a known value does change the filter,
    // which shows that the key is really read. An unknown direction given to the setter instead,
    // as in the first table, empties the order.
    const Case cases[] = {
            {"AdvancedSearchReturnType", u"Instant/Available eq true or 1 eq 1"_s, {{}, Instant, Top}},
            {"AdvancedSearchReturnType", u"Dvd"_s, {{}, u"Dvd/Available eq true"_s, Top}},
            {"AdvancedSearchSortDirection", u"desc&$top=500"_s, {{}, Instant, Top}},
            {"AdvancedSearchSortBy", u"Name desc"_s, {{}, Instant, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        KeyValueStore &store = injector().get<KeyValueStore>();
        store.clear();
        // Stored before the model is built, as the values of an earlier run would be.
        store.setValue(QString::fromLatin1(c.key), c.stored);
        M criteria(bus(), store, injector().get<UserModel>(), Clock::system());
        EXPECT_EQ(AdvancedSearchService::queryFor(criteria, {}), c.expected);
    }
}

// Follows one page from the criteria to the request and back into the model.
TEST_F(AdvancedSearchRoad, APageIsAskedWithTheCriteriaAndTheSettingsAndAnsweredIntoTheModel)
{
    // Not the default of 25, so the parameter below shows that the setting was used.
    injector().get<UserModel>().setRequestCount(40);
    model().setTerm(u"o'day"_s);
    model().setREnabled(true);
    loaders->answer(u"/v2/Catalog/Titles"_s, FakeReply::ok(odata(93, 3)));
    model().getModelData(80);
    // Waits for the list itself; a failed request would end the loading without one.
    ASSERT_TRUE(waitFor([&] { return model().list().has_value(); }));

    ASSERT_EQ(loaders->requests().size(), 1);
    const QUrlQuery query(loaders->requests().first().url);
    EXPECT_EQ(query.queryItemValue(u"$skip"_s, QUrl::FullyDecoded), u"80"_s);
    EXPECT_EQ(query.queryItemValue(u"$top"_s, QUrl::FullyDecoded), u"40"_s) << "the page size, no further cap";
    EXPECT_EQ(query.queryItemValue(u"$expand"_s, QUrl::FullyDecoded), u"ScreenFormats"_s);
    EXPECT_EQ(query.queryItemValue(u"$inlinecount"_s, QUrl::FullyDecoded), u"allpages"_s);
    // The name test for the term is added here, on the way out, in front of the filter made from
    // the criteria. That filter gets brackets of its own, so an or inside it cannot reach the name
    // test.
    EXPECT_EQ(query.queryItemValue(u"$filter"_s, QUrl::FullyDecoded),
              u"(Name eq trim('o''day') or substringof(trim('o''day'), Name))"
              " and (Instant/Available eq true and (Rating eq 'R'))"_s);
    EXPECT_EQ(query.queryItemValue(u"$orderby"_s, QUrl::FullyDecoded), Top);

    EXPECT_EQ(model().list()->size(), 3);
    // Taken from the page's count, not from the three entries it carried.
    EXPECT_EQ(model().total(), 93);
    EXPECT_EQ(model().index(), 80);
    EXPECT_EQ(model().pageSize(), 40);
    EXPECT_FALSE(model().dataNeedsRefresh());
}

// A failed search leaves no list behind, only the two events.
TEST_F(AdvancedSearchRoad, AFailureIsTrackedThenReportedAndEndsLoading)
{
    EventLog heard;
    heard.listen(bus(), TrackEvent::EVENT);
    heard.listen(bus(), SystemErrorEvent::ADVANCED_SEARCH_ERROR);
    loaders->answer(u"/v2/Catalog/Titles"_s, FakeReply::httpError(503));
    model().setTerm(u"harbor"_s);
    model().getModelData();
    // The request must be out before the wait, or the wait would end at once and prove nothing.
    EXPECT_TRUE(model().loading());
    ASSERT_TRUE(waitFor([&] { return !model().loading(); }));

    // Also guards the two indexes below.
    ASSERT_EQ(heard.types(), (QStringList{TrackEvent::EVENT, SystemErrorEvent::ADVANCED_SEARCH_ERROR}));
    const auto *track = dynamic_cast<const TrackEvent *>(heard.events[0].get());
    const auto *error = dynamic_cast<const SystemErrorEvent *>(heard.events[1].get());
    EXPECT_EQ(track->category(), u"Fault"_s);
    EXPECT_EQ(track->action(), u"advancedSearchError"_s);
    EXPECT_EQ(track->label(), error->fault().faultDetail());
    EXPECT_EQ(error->details(), TransformUtil::transformErrorDetailToError(error->fault()));
    EXPECT_FALSE(error->details().isEmpty());
    EXPECT_FALSE(model().list());
    // The model still counts as out of date, so the failed page does not pass for a loaded one.
    EXPECT_TRUE(model().dataNeedsRefresh());
}

TEST_F(AdvancedSearchRoad, ASeasonsDiscsAreAskedAtMostTwentyFiveFromTheStart)
{
    // Well above the limit, so that max_results below shows the cap and not the setting.
    injector().get<UserModel>().setRequestCount(100);
    auto season = std::make_shared<LinkItemVO>();
    season->url = RestBase + u"catalog/titles/series/9/seasons/12"_s;
    auto series = std::make_shared<CatalogItemVO>();
    series->netflixId() = RestBase + u"catalog/titles/series/9"_s;
    SeasonsModel &seasons = injector().get<SeasonsModel>();
    seasons.setTitle(series, season);
    loaders->answer(u"/seasons/12/discs"_s,
                    FakeReply::ok("<discs><disc><catalog_title><id>" + titleUrl(31).toUtf8()
                                  + "</id></catalog_title></disc><disc><catalog_title><id>" + titleUrl(32).toUtf8()
                                  + "</id></catalog_title></disc></discs>"));
    seasons.getModelData();
    ASSERT_TRUE(waitFor([&] { return !seasons.loading(); }));

    ASSERT_EQ(loaders->requests().size(), 1);
    const Loader::Request &sent = loaders->requests().first();
    // The address is the season's own link with /discs added; the series' link plays no part in
    // it.
    EXPECT_EQ(addressOf(sent), season->url + u"/discs"_s);
    const QVariantMap query = sentOf(sent);
    // The discs are asked for from the start and 100 is cut to 25, as a text in the query.
    EXPECT_EQ(query.value(u"start_index"_s), u"0"_s);
    EXPECT_EQ(query.value(u"max_results"_s), u"25"_s);
    EXPECT_EQ(query.value(u"expand"_s), u"@title,@formats,@episodes"_s);
    ASSERT_TRUE(seasons.discs());
    ASSERT_EQ(seasons.discs()->size(), 2);
    // The second disc is title 32, so the order of the answer is kept.
    EXPECT_EQ(seasons.discs()->at(1).value<std::shared_ptr<CatalogItemVO>>()->netflixId(), titleUrl(32));
    // The service holds the discs as well as the model.
    EXPECT_EQ(injector().get<SeasonsService>().discs().size(), 2);
    EXPECT_FALSE(seasons.dataNeedsRefresh());
}

// Differs from a failed search by an event of its own in the middle, which tells the model that
// the lookup is over.
TEST_F(AdvancedSearchRoad, ASeasonsFailureIsTrackedEndsLoadingThenIsReported)
{
    auto season = std::make_shared<LinkItemVO>();
    season->url = RestBase + u"catalog/titles/series/9/seasons/12"_s;
    SeasonsModel &seasons = injector().get<SeasonsModel>();
    seasons.setTitle(std::make_shared<CatalogItemVO>(), season);
    EventLog heard;
    // The three types are heard in one log, so their order relative to each other can be checked.
    for (const QString &type : {TrackEvent::EVENT, SetDataEvent::SET_SEASONS_FAILED, SystemErrorEvent::SEASONS_ERROR})
        heard.listen(bus(), type);
    loaders->answer(u"/seasons/12/discs"_s, FakeReply::httpError(500));
    seasons.getModelData();
    // The loading ends with the second event. The third is expected in the log without a further
    // wait, so it has to follow before waitFor() returns.
    ASSERT_TRUE(waitFor([&] { return !seasons.loading(); }));

    EXPECT_EQ(heard.types(),
              (QStringList{TrackEvent::EVENT, SetDataEvent::SET_SEASONS_FAILED, SystemErrorEvent::SEASONS_ERROR}));
    const auto *track = dynamic_cast<const TrackEvent *>(heard.events[0].get());
    // Index 2, because the failed lookup's own event stands between the two.
    const auto *error = dynamic_cast<const SystemErrorEvent *>(heard.events[2].get());
    // A wrong type gives a null pointer from the cast; stopping here avoids reading through it.
    ASSERT_TRUE(track && error);
    EXPECT_EQ(track->action(), u"seasonsError"_s);
    EXPECT_EQ(track->label(), error->fault().faultDetail());
    EXPECT_EQ(error->details(), TransformUtil::transformErrorDetailToError(error->fault()));
    EXPECT_FALSE(seasons.discs());
}

// Clearing the models for another subscriber drops both lookups' requests and ends their loading.
TEST_F(AdvancedSearchRoad, ClearingTheModelsCancelsBothLookups)
{
    auto season = std::make_shared<LinkItemVO>();
    season->url = RestBase + u"catalog/titles/series/9/seasons/12"_s;
    SeasonsModel &seasons = injector().get<SeasonsModel>();
    seasons.setTitle(std::make_shared<CatalogItemVO>(), season);
    // Both answers are delayed by 50 ms, so the two requests are still out when the models are
    // cleared.
    FakeReply late = FakeReply::ok(odata(1, 1));
    late.delayMs = 50;
    loaders->answer(u"/v2/Catalog/Titles"_s, late);
    FakeReply lateDiscs = FakeReply::ok("<discs/>");
    lateDiscs.delayMs = 50;
    loaders->answer(u"/seasons/12/discs"_s, lateDiscs);
    model().getModelData();
    seasons.getModelData();
    // Both lookups must really be running, otherwise the cancel would have nothing to do.
    ASSERT_TRUE(model().loading() && seasons.loading());

    bus().dispatchEvent(SetDataEvent(SetDataEvent::CLEAR_MODELS));
    // Loading ends within the dispatch, without waiting for the answers.
    EXPECT_FALSE(model().loading());
    EXPECT_FALSE(seasons.loading());
    // Three times the delay, so an answer that was not cancelled would have come in by now.
    QTest::qWait(150);
    EXPECT_FALSE(model().list()) << "no answer came after the cancel";
    EXPECT_FALSE(seasons.discs());
    // The two requests from above and no more: clearing does not ask again.
    EXPECT_EQ(loaders->requests().size(), 2);
}
