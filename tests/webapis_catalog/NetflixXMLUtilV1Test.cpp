/*
 * Checks how NetflixXMLUtilV1 reads version 1 XML into catalog items, rating and queue records,
 * and title states. Builders write the category, link and title elements, Doc parses them, and the
 * assertions look at the filled record. What an element means depends on the scheme of a category
 * and on the title or rel of a link, so the address constants have to agree with the bases the
 * fixture sets before each test.
 */
#include "CatalogFixture.h"

#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/xml/NetflixXMLUtilV1.h"

#include <cmath>

using namespace Qt::StringLiterals;
using V1 = NetflixXMLUtilV1;

namespace {

// Schema and Nccp repeat the fixture's SchemaBase and CategoryBase2 as std::string for building
// XML. Change them together, or the schemes and rels written here stop matching.
const std::string Api = "https://api.test/api/";
const std::string Schema = "https://api.test/schema/";
const std::string Nccp = "https://api.test/nccp/";

// An empty term repeats the label, so a test that needs the two to differ must pass both.
std::string category(const std::string &scheme, const std::string &label, const std::string &term = {})
{
    return "<category scheme=\"" + scheme + "\" label=\"" + label + "\" term=\"" + (term.empty() ? label : term) + "\"/>";
}

// Content is placed inside the link as its inlined answer; without it the link is self-closing and
// merely points elsewhere. The default rel and href are fillers for tests that look at the title
// alone.
std::string linkElement(const std::string &title, const std::string &content = {}, const std::string &rel = "r",
                 const std::string &href = "https://api.test/api/x")
{
    const std::string open = "<link href=\"" + href + "\" rel=\"" + rel + "\" title=\"" + title + "\"";
    return content.empty() ? open + "/>" : open + ">" + content + "</link>";
}

// The fixed id, movies/7, is what the title and series addresses fall back to.
std::string title(const std::string &children)
{
    return "<catalog_title><id>" + Api + "catalog/titles/movies/7</id>" + children + "</catalog_title>";
}

class NetflixXMLUtilV1Reader : public CatalogFixture
{
};

} // namespace

TEST_F(NetflixXMLUtilV1Reader, ReadsAVersionOneTitle)
{
    // Holds near misses next to the real values: a longer genre path, a rating labelled null and a
    // rating under the second base.
    const Doc doc(title(
        "<title short=\"Seven\" regular=\"Seven Days\"/><box_art small=\"s.jpg\" large=\"l.jpg\"/>"
        "<release_year>1999</release_year><runtime>5400</runtime><average_rating>3.7</average_rating>"
        + category(Api + "categories/genres", "Drama") + category(Api + "categories/genres/more", "Not a genre")
        + category(Api + "categories/genres", "Crime") + category(Api + "categories/mpaa_ratings", "null")
        + category(Api + "categories/tv_ratings", "TV-14") + category(Nccp + "categories/mpaa_ratings", "R")
        + linkElement("synopsis", "<synopsis>A week.</synopsis>")
        + linkElement("cast", "<people>" + linkElement("Ann", {}, "p", Api + "people/1") + linkElement("Bo", {}, "p", Api + "people/2") + "</people>")
        + linkElement("similars", "<catalog_titles>" + linkElement("Eight") + "</catalog_titles>") + linkElement("web page") + linkElement("official webpage")
        + linkElement("languages and audio") + linkElement("filmography") + linkElement("alternate")
        + linkElement("the series", {}, Schema + "catalog/titles.series", Api + "catalog/titles/series/9")));
    const auto item = V1::handleXMLToCatalogItemVO(doc.root());

    EXPECT_EQ(item->titleShort(), u"Seven"_s);
    EXPECT_EQ(item->titleRegular(), u"Seven Days"_s);
    // Box art in pairs; the missing medium size leaves empty text in both of its fields.
    EXPECT_EQ(item->boxArtTiny(), u"s.jpg"_s);
    EXPECT_EQ(item->boxArt88(), u"s.jpg"_s);
    EXPECT_EQ(item->boxArtLarge(), u"l.jpg"_s);
    EXPECT_EQ(item->boxArt150(), u"l.jpg"_s);
    EXPECT_TRUE(item->boxArtSmall().isEmpty() && !item->boxArtSmall().isNull());
    EXPECT_TRUE(item->boxArt124().isEmpty() && !item->boxArt124().isNull());
    EXPECT_EQ(item->releaseYear(), 1999);
    EXPECT_EQ(item->runtime(), 5400);
    EXPECT_DOUBLE_EQ(item->averageRating(), 3.7);
    // A genre scheme must match whole; a rating labelled "null" is no rating; a second-base
    // scheme is not a version 1 scheme.
    EXPECT_EQ(*item->genres(), (QStringList{u"Drama"_s, u"Crime"_s}));
    EXPECT_EQ(item->rating(), u"TV-14"_s);
    // All six categories are kept, including the three that set neither a genre nor the rating.
    EXPECT_EQ(item->categories()->size(), 6);
    EXPECT_EQ(item->synopsisString(), u"A week."_s);
    ASSERT_TRUE(item->castList());
    ASSERT_EQ(item->castList()->size(), 2);
    // Inlined people keep their document order.
    EXPECT_EQ(item->castList()->at(1)->title, u"Bo"_s);
    ASSERT_TRUE(item->similarsList());
    EXPECT_EQ(item->similarsList()->size(), 1);
    EXPECT_TRUE(item->webPage());
    EXPECT_TRUE(item->officialSite());
    QStringList kept;
    // The synopsis, cast, similars and two web page links went to fields of their own and are not
    // repeated here. The series link stays in the list although it also supplies the group id,
    // since it is recognised by its rel and not its title.
    for (const auto &other : std::as_const(*item->links()))
        kept.append(other->title);
    EXPECT_EQ(kept, (QStringList{u"languages and audio"_s, u"filmography"_s, u"alternate"_s, u"the series"_s}));
    EXPECT_EQ(item->groupId(), QString::fromStdString(Api + "catalog/titles/series/9"));
}

TEST_F(NetflixXMLUtilV1Reader, TitleAndSeriesAddressesFallBackToTheId)
{
    const QString id = QString::fromStdString(Api + "catalog/titles/movies/7");
    // A title link to movies/8 changes the group id too, as that follows the title address when no
    // series link is present. A series link changes the group id alone, and the record's id stays
    // movies/7 throughout.
    struct Case
    {
        std::string links;
        QString netflixId;
        QString groupId;
    } cases[] = {
        {"", id, id},
        {linkElement("t", {}, Schema + "catalog/title", Api + "catalog/titles/movies/8"), QString::fromStdString(Api + "catalog/titles/movies/8"),
         QString::fromStdString(Api + "catalog/titles/movies/8")},
        {linkElement("s", {}, Schema + "catalog/titles.series", Api + "series/9"), id, QString::fromStdString(Api + "series/9")},
    };
    for (const Case &c : cases) {
        const auto item = V1::handleXMLToCatalogItemVO(Doc(title(c.links)).root());
        EXPECT_EQ(item->id(), id);
        EXPECT_EQ(item->netflixId(), c.netflixId) << c.links;
        EXPECT_EQ(item->groupId(), c.groupId) << c.links;
    }
}

TEST_F(NetflixXMLUtilV1Reader, FormatsSetTheirFlagsOnlyWhenTheyAreInlined)
{
    // A link without content is kept as a link; there is no list, not even an empty one, and so
    // nothing to set a flag from.
    const auto bare = V1::handleXMLToCatalogItemVO(Doc(title(linkElement("formats"))).root());
    EXPECT_TRUE(bare->formats());
    EXPECT_FALSE(bare->formatsList());
    EXPECT_FALSE(bare->isDvd() || bare->isInstant() || bare->isBluray());

    const auto full = V1::handleXMLToCatalogItemVO(Doc(title(linkElement(
        "formats", "<delivery_formats><availability available_from=\"60\">" + category(Api + "categories/title_formats", "DVD")
                       + "</availability><availability>" + category(Api + "categories/title_formats", "instant")
                       + "</availability></delivery_formats>"))).root());
    ASSERT_TRUE(full->formatsList());
    ASSERT_EQ(full->formatsList()->size(), 2);
    // The attribute counts seconds since the epoch, so 60 is one minute past midnight UTC on the
    // first day.
    EXPECT_EQ(full->formatsList()->at(0)->availableFrom, QDateTime::fromSecsSinceEpoch(60, Qt::UTC));
    EXPECT_FALSE(full->formatsList()->at(1)->availableFrom.isValid());
    // The instant format has no date and still sets its flag, unlike the OData reader, which flags
    // dated formats only.
    EXPECT_TRUE(full->isDvd() && full->isInstant());
    EXPECT_FALSE(full->isBluray());
}

TEST_F(NetflixXMLUtilV1Reader, AwardsListWinsBeforeNominations)
{
    const std::string award = category(Api + "categories/award_types", "Best Picture");
    const auto item = V1::handleXMLToCatalogItemVO(Doc(title(linkElement(
        "awards", "<awards><award_nominee year=\"2001\">" + award + "</award_nominee><award_nominee year=\"2002\"/>"
                      "<award_winner year=\"2003\">" + award + "</award_winner></awards>"))).root());
    ASSERT_TRUE(item->awardsList());
    QList<int> years;
    for (const auto &entry : std::as_const(*item->awardsList()))
        years.append(entry->year);
    // The document order is 2001, 2002, 2003. The one winner moves to the front and the nominees
    // keep their order behind it.
    EXPECT_EQ(years, (QList<int>{2003, 2001, 2002}));
    EXPECT_EQ(item->awardsWinnerList()->size(), 1);
    EXPECT_EQ(item->awardsNomineeList()->size(), 2);
    // The 2002 nominee has no category element, yet its category object exists with an empty label
    // and can be read without a null check.
    EXPECT_TRUE(item->awardsList()->at(2)->category->label.isEmpty());
}

TEST_F(NetflixXMLUtilV1Reader, ListEntryChildrenGoOnlyIntoRecordsOfTheirKind)
{
    // One element carries rating and queue children together, so the type of the record passed in
    // is the only thing that differs between the three reads.
    const std::string entry = "<ratings_item><id>e</id><user_rating value=\"not_interested\">3</user_rating>"
                              "<predicted_rating>4.5</predicted_rating><position>2</position><updated>90</updated>"
                              + category(Api + "categories/queue_availability", "available now")
                              + category(Api + "categories/title_formats", "DVD") + "</ratings_item>";
    const Doc doc(entry);

    const auto rating = std::make_shared<RatingsItemVO>();
    V1::handleXMLToCatalogItemVO(doc.root(), rating);
    // The value attribute not_interested takes precedence over the element's text 3 and is stored
    // as -1.
    EXPECT_EQ(rating->userRating(), -1);
    EXPECT_DOUBLE_EQ(rating->predictedRating(), 4.5);

    const auto queued = std::make_shared<QueueItemVO>();
    // The same document is read again: reading leaves it unchanged, and the queue record takes the
    // position, time, availability and format.
    V1::handleXMLToCatalogItemVO(doc.root(), queued);
    EXPECT_EQ(queued->queuePosition(), 2);
    EXPECT_EQ(queued->lastUpdated(), QDateTime::fromSecsSinceEpoch(90, Qt::UTC)); // seconds, not milliseconds
    EXPECT_EQ(queued->availabilityLabel(), u"available now"_s);
    EXPECT_EQ(queued->format(), u"DVD"_s);

    // Without a record to fill, the reader makes a plain catalog item. The updated time has no
    // place there and is dropped, while both categories are still collected.
    const auto plain = V1::handleXMLToCatalogItemVO(doc.root());
    EXPECT_FALSE(plain->lastUpdated().isValid());
    EXPECT_EQ(plain->categories()->size(), 2);
}

TEST_F(NetflixXMLUtilV1Reader, TitleStateEntriesAreToldApartByTheirTitleFormatOnly)
{
    const std::string formats = Api + "categories/title_formats";
    const std::string states = Api + "categories/title_states";
    // Three entries: a queued DVD, a playable instant title, and one whose only mention of DVD
    // stands under the title-state scheme.
    const Doc doc("<title_state>" + linkElement("own", {}, Schema + "catalog/title")
                  + "<title_state_item>" + linkElement("entry", {}, Schema + "queues.disc.item", Api + "queues/disc/7")
                  + "<format>" + category(formats, "DVD") + category(states, "In Queue") + "<watched_date>60</watched_date>"
                  "<preferred_format>true</preferred_format></format></title_state_item>"
                  "<title_state_item><format>" + category(formats, "instant", "Instant") + category(states, "Play")
                  + "</format></title_state_item>"
                  // A title-state category that names a format marks nothing in version 1.
                  "<title_state_item><format>" + category(states, "DVD") + category(states, "Add") + "</format></title_state_item>"
                  "</title_state>");
    const auto state = V1::handleTitleState(doc.root());
    ASSERT_TRUE(state->titleStates);
    ASSERT_EQ(state->titleStates->size(), 3);
    const auto &disc = state->titleStates->at(0);
    EXPECT_TRUE(disc->isDisc);
    // In Queue does not mark the entry itself, and its watched_date is not taken over either. The
    // queue shows only in the summary flag isInDiscQueue on the whole state.
    EXPECT_FALSE(disc->isInQueue);
    EXPECT_FALSE(disc->watchedDate.isValid());
    EXPECT_TRUE(disc->preferredFormat);
    // Taken from the href of the link whose rel names a disc queue item.
    EXPECT_EQ(disc->queueId, QString::fromStdString(Api + "queues/disc/7"));
    // The flags of the whole state gather what its entries say, here from the first two.
    EXPECT_TRUE(state->isDisc && state->isInDiscQueue && state->isInstant && state->isInstantPlay);
    EXPECT_FALSE(state->titleStates->at(2)->isDisc);
    // Without a title format the third entry is neither disc nor instant, so its Add has nothing
    // to apply to and sets neither add flag.
    EXPECT_FALSE(state->addToDisc || state->addToInstant || state->isAtHome || state->isInInstantQueue);
}
