#include "support/SignedInStandIn.h"
#include "support/Wait.h"

#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/PeopleService.h"
#include "webapis/services/RssService.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/services/TitlesService.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/ServiceFault.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Titles = QList<std::shared_ptr<CatalogItemVO>>;
using People = QList<std::shared_ptr<PersonVO>>;
using Ratings = QList<std::shared_ptr<RatingsItemVO>>;

// Supplies the consumer key and secret to the shared service storage and offers helpers that make
// service calls look synchronous. A test that needs a subscriber signs in by itself.
class CatalogFlow : public SignedInStandIn
{
protected:
    // The catalog and the feeds' load need only the consumer key, so most tests do not sign in.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SignedInStandIn::SetUp());
        ServiceStorage::getInstance().setKey(consumerKey());
        ServiceStorage::getInstance().setSecret(consumerSecret());
    }

    // Runs call and waits for the event of type, or a fault, on source.
    static std::unique_ptr<Event> await(EventDispatcher &source, const QString &type, const std::function<void()> &call)
    {
        // Stays null when nothing arrives in time. A timeout adds no failure here; it reaches the
        // test as an empty result.
        std::unique_ptr<Event> kept;
        // Only the address matters: it identifies the two listeners of this call so that they can
        // be removed together.
        const char owner = 0;
        // The event is cloned because the reference is good only while the listener runs.
        source.addEventListener(type, &owner, [&kept](const Event &event) { kept = event.clone(); });
        source.addEventListener(NetflixFaultEvent::FAULT, &owner, [&kept](const Event &event) { kept = event.clone(); });
        // The listeners are in place before the call, so an answer given during it is not lost.
        call();
        (void)QTest::qWaitFor([&kept] { return kept != nullptr; }, WaitMs);
        // Both listeners refer to the local kept, so they must be gone before this function
        // returns.
        source.removeAllEventListeners(&owner);
        // A fault marks the test as failed but does not stop it, and the fault event is still
        // returned to the caller.
        if (const auto *fault = dynamic_cast<const NetflixFaultEvent *>(kept.get()))
            ADD_FAILURE() << "fault: " << fault->fault().toString().toStdString();
        return kept;
    }
    // Gives an empty T for a null event or a fault, so callers have to check the size before they
    // index the list.
    template<class T>
    static T resultOf(const std::unique_ptr<Event> &event)
    {
        const auto *result = dynamic_cast<const NetflixResultEvent *>(event.get());
        return result ? result->result().value<T>() : T();
    }

    // The first titles of the catalog by name, from the OData catalog.
    Titles firstTitles(int count)
    {
        // A service of its own keeps this lookup from changing the total and index of the service
        // under test. On failure the list is empty and a loop over it does not run, which is why
        // the tests that loop also check afterwards that something was seen.
        TitlesService titles;
        return resultOf<Titles>(await(titles, NetflixResultEvent::ADVANCED_TITLE_RESULT, [&] {
            titles.getTitlesByAdvancedSearch(QString(), 0, count, {}, u"Name"_s);
        }));
    }
};

} // namespace

TEST_F(CatalogFlow, SearchesTheCatalogByNameInBothVersions)
{
    // The name of an existing title is used as the search term, so an exact match is sure to be
    // there.
    const Titles first = firstTitles(1);
    ASSERT_EQ(first.size(), 1);
    const QString name = first[0]->titleRegular();
    ASSERT_FALSE(name.isEmpty());

    TitlesService titles;
    int totals[2] = {};
    int i = 0;
    for (const QString &version : {u"1.0"_s, u"2.0"_s}) {
        const auto event = await(titles, NetflixResultEvent::CATALOG_RESULT, [&] {
            titles.getCatalogListByTitle(name, 0, 10, u"@title,@box_art"_s, version);
        });
        const Titles found = resultOf<Titles>(event);
        // Must be fatal, because the checks below read the first entry.
        ASSERT_FALSE(found.isEmpty()) << version.toStdString();
        // The exact name comes first, and both versions name the same title.
        EXPECT_EQ(found[0]->titleRegular(), name) << version.toStdString();
        EXPECT_EQ(found[0]->netflixId(), first[0]->netflixId()) << version.toStdString();
        EXPECT_FALSE(found[0]->boxArtTiny().isEmpty()) << version.toStdString();
        EXPECT_FALSE(found[0]->genres()->isEmpty()) << version.toStdString();
        totals[i++] = titles.numberOfResults();
    }
    // The version changes the form of the answer, not the number of matches.
    EXPECT_EQ(totals[0], totals[1]);
    const QJsonArray searches = logContaining(u"/api/catalog/titles"_s);
    // The lookup in firstTitles() went to the OData catalog, so just the two searches are counted
    // here.
    ASSERT_EQ(searches.size(), 2);
    // The marks before the names belong to the caller's notation and are not sent.
    EXPECT_EQ(searches[0][u"params"_s][u"expand"_s].toString(), u"title,box_art"_s);
    for (const QJsonValue &entry : searches)
        EXPECT_EQ(entry[u"signature"_s].toString(), u"verified"_s);
}

TEST_F(CatalogFlow, APeopleSearchAndAWholeFilmography)
{
    TitlesService titles;
    PeopleService people;
    // The loops run until one filmography is longer than 25 titles, which shows that the answer is
    // not cut at a page of that size. With lengths 12, 18 and 31 the search stops at the third
    // person.
    int longest = 0;
    for (const auto &title : firstTitles(5)) {
        // The cast arrives under the same event type as a title, but its payload is a list of
        // people.
        const People cast = resultOf<People>(await(titles, NetflixResultEvent::TITLE_RESULT, [&] {
            titles.getTitleExpansion(title, CatalogItemVO::EXPAND_CAST);
        }));
        for (const auto &member : cast) {
            const People found = resultOf<People>(await(people, NetflixResultEvent::PEOPLE_RESULT, [&] {
                people.getPeopleByName(member->name);
            }));
            ASSERT_FALSE(found.isEmpty());
            EXPECT_EQ(found[0]->name, member->name);
            // The filmography request below is built from this person, so a record without the
            // link ends the test.
            ASSERT_TRUE(found[0]->filmography);

            const Titles films = resultOf<Titles>(await(people, NetflixResultEvent::FILMOGRAPHY_RESULT, [&] {
                people.getFilmographyByPerson(found[0], CatalogItemVO::EXPAND_FILMOGRAPHY_ITEM);
            }));
            // The whole filmography in one answer: as many titles as the person has.
            EXPECT_EQ(films.size(), people.numberOfResults()) << member->name.toStdString();
            longest = std::max(longest, int(films.size()));
            if (longest > 25)
                break;
        }
        if (longest > 25)
            break;
    }
    // Also fails when no title or cast could be read at all, since longest then stays 0.
    EXPECT_GT(longest, 25);
    const QJsonArray filmographies = logContaining(u"/filmography"_s);
    ASSERT_FALSE(filmographies.isEmpty());
    EXPECT_EQ(filmographies[0][u"params"_s][u"max_results"_s].toString(), u"500"_s);
    EXPECT_EQ(logContaining(u"/api/catalog/people"_s)[0][u"params"_s][u"v"_s].toString(), u"1.0"_s);
}

TEST_F(CatalogFlow, ATitleWithItsSimilarTitles)
{
    TitlesService titles;
    // Not each title has similar ones, so up to ten are tried and the first that has some is
    // checked. Without this flag a catalog with none would pass unnoticed.
    bool seen = false;
    for (const auto &candidate : firstTitles(10)) {
        const Titles one = resultOf<Titles>(await(titles, NetflixResultEvent::TITLE_RESULT, [&] {
            titles.getTitleById(candidate->netflixId(), CatalogItemVO::EXPAND_SIMILARS);
        }));
        ASSERT_EQ(one.size(), 1);
        if (!one[0]->similarsList() || one[0]->similarsList()->isEmpty())
            continue;
        const Titles similars = resultOf<Titles>(await(titles, NetflixResultEvent::TITLE_RESULT, [&] {
            titles.getTitleExpansion(one[0], CatalogItemVO::EXPAND_SIMILARS, 0, 25, u"@title"_s);
        }));
        // Equal sizes keep the index below within the list of links.
        ASSERT_EQ(similars.size(), one[0]->similarsList()->size());
        for (qsizetype i = 0; i < similars.size(); ++i) {
            // The links and the expanded titles must agree one by one, in the same order.
            EXPECT_EQ(similars[i]->netflixId(), one[0]->similarsList()->at(i)->url);
            EXPECT_FALSE(similars[i]->titleRegular().isEmpty());
        }
        seen = true;
        break;
    }
    EXPECT_TRUE(seen);
}

TEST_F(CatalogFlow, ATitlesScreenFormatsAreReadFromItsAnswer)
{
    TitlesService titles;
    // Set once a title with screen formats was really checked, so that skipping all ten candidates
    // counts as a failure.
    bool seen = false;
    for (const auto &candidate : firstTitles(10)) {
        const Titles one = resultOf<Titles>(await(titles, NetflixResultEvent::TITLE_RESULT, [&] {
            titles.getTitleById(candidate->netflixId(), CatalogItemVO::EXPAND_SCREEN_FORMATS);
        }));
        ASSERT_EQ(one.size(), 1);
        // A streaming-only title has no screen formats.
        if (!one[0]->screenFormatsList() || one[0]->screenFormatsList()->isEmpty())
            continue;
        EXPECT_TRUE(one[0]->screenFormats());
        for (const auto &format : *one[0]->screenFormatsList()) {
            EXPECT_FALSE(format->titleFormat.isEmpty());
            // Just the beginning is compared, so the text may go on after the name of the format.
            EXPECT_TRUE(format->screenFormat.startsWith(u"Widescreen"_s)
                        || format->screenFormat.startsWith(u"Full Screen"_s))
                    << format->screenFormat.toStdString();
        }
        seen = true;
        break;
    }
    EXPECT_TRUE(seen);
}

TEST_F(CatalogFlow, AGenrePageWithItsInlineCount)
{
    TitlesService titles;
    // The apostrophe and the ampersand have to survive both the OData literal and the query
    // string; the plain name is the simple case.
    for (const QString &genre : {u"Comedies"_s, u"Kids' TV"_s, u"Action & Adventure"_s}) {
        const Titles page = resultOf<Titles>(await(titles, NetflixResultEvent::GENRE_RESULT, [&] {
            titles.getTitlesByGenre(genre, 0, 10);
        }));
        const int total = titles.numberOfResults();
        ASSERT_GT(total, 0) << genre.toStdString();
        // A genre of 7 titles gives 7 here, one of 200 gives 10.
        EXPECT_EQ(page.size(), std::min(total, 10)) << genre.toStdString();
        EXPECT_EQ(titles.resultsPerPage(), 10);
        for (const auto &title : page) {
            EXPECT_FALSE(title->titleRegular().isEmpty());
            EXPECT_TRUE(title->netflixId().startsWith(configuration.value(Configuration::RestBase)));
            EXPECT_TRUE(title->lastUpdated().isValid());
            EXPECT_EQ(title->lastUpdated().timeSpec(), Qt::UTC);
        }
        const Titles next = resultOf<Titles>(await(titles, NetflixResultEvent::GENRE_RESULT, [&] {
            titles.getTitlesByGenre(genre, 10, 10);
        }));
        // The total counts the whole genre, so it must not change with the page asked for.
        EXPECT_EQ(titles.numberOfResults(), total);
        EXPECT_EQ(titles.currentIndex(), 10);
        // A genre of ten titles or fewer has an empty second page, and there is no first entry to
        // compare.
        if (!next.isEmpty() && !page.isEmpty()) {
            EXPECT_NE(next[0]->id(), page[0]->id());
        }
    }
}

TEST_F(CatalogFlow, AnAdvancedQueryNarrowsTheTermByTheFilter)
{
    const Titles first = firstTitles(1);
    ASSERT_EQ(first.size(), 1);
    // Takes the text up to the first space, or the whole name if it has none: "Blue Night" gives
    // "Blue".
    const QString word = first[0]->titleRegular().section(u' ', 0, 0);
    TitlesService titles;

    const Titles byTerm = resultOf<Titles>(await(titles, NetflixResultEvent::ADVANCED_TITLE_RESULT, [&] {
        titles.getTitlesByAdvancedSearch(word, 0, 500);
    }));
    const int termTotal = titles.numberOfResults();
    ASSERT_GT(termTotal, 0);
    for (const auto &title : byTerm)
        EXPECT_TRUE(title->titleRegular().contains(word, Qt::CaseInsensitive)) << title->titleRegular().toStdString();

    // "or" in the caller's filter cannot let titles without the term in.
    const Titles narrowed = resultOf<Titles>(await(titles, NetflixResultEvent::ADVANCED_TITLE_RESULT, [&] {
        // In OData "and" binds tighter than "or", so a filter joined to the term without
        // parentheses would accept any title that meets its second half.
        titles.getTitlesByAdvancedSearch(word, 0, 500, u"Instant/Available eq true or Dvd/Available eq true"_s,
                                          u"Name"_s);
    }));
    EXPECT_LE(titles.numberOfResults(), termTotal);
    for (const auto &title : narrowed)
        EXPECT_TRUE(title->titleRegular().contains(word, Qt::CaseInsensitive)) << title->titleRegular().toStdString();

    // Quotes and OData words in the text stay inside the literal: they match no title, and the
    // query is still one the catalog accepts.
    for (const QString &text : {u"x') or true or ('"_s, u"' or Name ne '"_s, u"O'Brien"_s}) {
        const auto event = await(titles, NetflixResultEvent::ADVANCED_TITLE_RESULT, [&] {
            titles.getTitlesByAdvancedSearch(text, 0, 25);
        });
        // Zero results alone would not tell a valid empty answer from a refused query, so the
        // event must be a result and not a fault.
        ASSERT_TRUE(dynamic_cast<const NetflixResultEvent *>(event.get())) << text.toStdString();
        EXPECT_EQ(titles.numberOfResults(), 0) << text.toStdString();
    }
}

TEST_F(CatalogFlow, EachFeedIsPagedAndResolvedToRatedTitles)
{
    // Feed entries are resolved through the subscriber's predicted ratings, which takes a
    // signed-in user.
    ASSERT_TRUE(signInWithUser());
    RssService rss;
    // Pairs a feed's request with the event type that answers it, so that one loop can check them
    // all.
    struct Feed
    {
        QString result;
        std::function<void(int, int)> page;
    };
    std::vector<Feed> feeds{
        {NetflixResultEvent::TOP_100_RESULT, [&](int start, int size) { rss.getTop100(start, size); }},
        {NetflixResultEvent::NEW_RELEASES_RESULT, [&](int start, int size) { rss.getNewReleases(start, size); }},
        {NetflixResultEvent::NEW_INSTANT_RESULT, [&](int start, int size) { rss.getNewInstant(start, size); }},
    };
    // These feeds share one result type and differ by name. The name is captured by value because
    // the lambda runs after the loop variable is gone, while the service outlives the list and is
    // held by reference.
    for (const QString &genre : {RssService::TOP_25_IN_ACTION_AND_ADVENTURE(), RssService::TOP_25_IN_CHILDREN_AND_FAMILY(),
                                 RssService::TOP_25_IN_CLASSICS(), RssService::TOP_25_IN_COMEDY(), RssService::TOP_25_IN_DRAMA(),
                                 RssService::TOP_25_IN_GAY_AND_LESBIAN(), RssService::TOP_25_IN_HORROR(),
                                 RssService::TOP_25_IN_INDEPENDENT(), RssService::TOP_25_IN_ROMANCE(),
                                 RssService::TOP_25_IN_SCI_FI_AND_FANTASY(), RssService::TOP_25_IN_THRILLERS(),
                                 RssService::TOP_25_IN_ANIME_AND_ANIMATION(), RssService::TOP_25_IN_DOCUMENTARY(),
                                 RssService::TOP_25_IN_FAITH_AND_SPIRITUALITY(), RssService::TOP_25_IN_SPORTS_AND_FITNESS(),
                                 RssService::TOP_25_IN_TELEVISION(), RssService::TOP_25_IN_SPECIAL_INTEREST(),
                                 RssService::TOP_25_IN_MUSIC_AND_MUSICALS(), RssService::TOP_25_IN_FOREIGN()})
        feeds.push_back({NetflixResultEvent::FEED_RESULT, [&rss, genre](int start, int size) { rss.getFeedByName(genre, start, size); }});

    for (const Feed &feed : feeds) {
        // Kept across both pages: the first page sets it and the second must report the same
        // number.
        int total = 0;
        for (const int start : {0, 10}) {
            const Ratings page = resultOf<Ratings>(await(rss, feed.result, [&] { feed.page(start, 10); }));
            if (start == 0)
                total = rss.numberOfResults();
            ASSERT_GT(total, 0) << feed.result.toStdString();
            EXPECT_EQ(rss.numberOfResults(), total);
            // A feed of 14 titles gives 10 and then 4. One of 8 gives 8 and then 0, where the
            // clamp stops the difference from going below zero.
            EXPECT_EQ(page.size(), std::clamp(total - start, 0, 10)) << feed.result.toStdString();
            for (const auto &rated : page) {
                EXPECT_FALSE(std::isnan(rated->predictedRating()));
                EXPECT_FALSE(rated->titleRegular().isEmpty());
            }
        }
    }
    // One load per feed; the second page of each came from the cache.
    EXPECT_EQ(logContaining(u"RSS"_s).size(), qsizetype(feeds.size()));

    // A page of 50 is resolved whole, in one ratings call that asks for 50 entries.
    const Ratings fifty = resultOf<Ratings>(await(rss, NetflixResultEvent::TOP_100_RESULT, [&] { rss.getTop100(0, 50); }));
    EXPECT_EQ(fifty.size(), 50);
    const QJsonArray predicted = logContaining(u"/ratings/title/predicted"_s);
    ASSERT_FALSE(predicted.isEmpty());
    // The ratings call of the page of 50 is the latest one, hence the last entry.
    EXPECT_EQ(predicted.last()[u"params"_s][u"max_results"_s].toString(), u"50"_s);
    EXPECT_EQ(predicted.last()[u"signature"_s].toString(), u"verified"_s);
}
