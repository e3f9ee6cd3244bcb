/*
 * Checks how XML answers become values and records: first texts read as numbers, dates, flags and
 * ratings, then list entries, categories, titles with their expansions, title states and smaller
 * records. A test typically builds a document with the string helpers, passes a node to a static
 * reader and compares fields. Entries from handleEntries are read on first use and so need the
 * shared document, while handleXMLToCatalogItemVO reads at once. Schemes and link relations are
 * recognised by static bases, so a test that changes those has to put them back.
 */
#include "webapis/xml/NetflixXMLUtilV2.h"

#include "utils/RecordUtil.h"

#include <QDebug>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Qt::StringLiterals;
using U = NetflixXMLUtilV2;

namespace {

// These must equal the bases in force while no test has set others; otherwise the categories and
// links built from them would not be recognised.
const std::string Api = "http://127.0.0.1:8765/api/";
const std::string Schema = "http://127.0.0.1:8765/schema/";
const std::string Nccp = "http://127.0.0.1:8765/nccp/";

// A parsed answer, shared as the services share theirs.
struct Doc
{
    // A parse error is reported with the text but does not end the test. The document member
    // exists by now, since member initialisers run before the constructor's body.
    explicit Doc(const std::string &xml) { EXPECT_TRUE(document->load_string(xml.c_str())) << xml; }
    pugi::xml_node root() const { return document->document_element(); }
    // Hands out shared ownership, which lets entries that are read later keep the document alive
    // after this Doc is gone.
    std::shared_ptr<const pugi::xml_document> answer() const { return document; }
    std::shared_ptr<pugi::xml_document> document = std::make_shared<pugi::xml_document>();
};

// Without a term the label is used for both attributes.
std::string category(const std::string &scheme, const std::string &label, const std::string &term = {})
{
    return "<category scheme=\"" + scheme + "\" label=\"" + label + "\" term=\"" + (term.empty() ? label : term) + "\"/>";
}

// Content becomes the link's expansion, the inlined form of what it points to. Empty content gives
// a self-closing link, as when nothing was expanded.
std::string link(const std::string &href, const std::string &rel, const std::string &title, const std::string &content = {})
{
    const std::string open = "<link href=\"" + href + "\" rel=\"" + rel + "\" title=\"" + title + "\"";
    return content.empty() ? open + "/>" : open + ">" + content + "</link>";
}

// A queue entry with its inlined title, as the disc queue answers.
std::string queueEntry(const std::string &extraTitle = {})
{
    // The inlined title's own id ("titles/other") differs from the address of the link around it
    // ("movies/7"), so a test can tell which one was used. Of the three box art widths, 999
    // matches no known size.
    return "<queue_item><id>" + Api + "users/u/queues/disc/available/1/7</id><position>3</position>"
           + category(Api + "categories/queue_availability", "available now")
           + category(Api + "categories/title_formats", "DVD") + "<updated>60</updated>"
           + link(Api + "catalog/titles/movies/7", Schema + "catalog/title", "Seven",
                  "<catalog_title><id>" + Api + "catalog/titles/other</id><title short=\"Seven\" regular=\"Seven Days\"/>"
                      + link(Api + "catalog/titles/movies/7/box_art", Schema + "catalog/titles/box_art", "box art",
                             "<box_art>" + link("tiny.jpg", Schema + "catalog/titles/box_art/38pix_w", "")
                                 + link("small.jpg", Schema + "catalog/titles/box_art/64pix_w", "")
                                 + link("huge.jpg", Schema + "catalog/titles/box_art/999pix_w", "") + "</box_art>")
                      + extraTitle + "</catalog_title>")
           + link(Api + "catalog/titles/series/9", Schema + "catalog/titles.series", "The Series") + "</queue_item>";
}

} // namespace

TEST(NetflixXMLUtilV2Numbers, TextRules)
{
    struct Case
    {
        const char *text;
        double number; // NaN: not a number
        int integer;
    };
    // Blank text counts as 0, but text with anything left over after the number, such as "4abc",
    // is not a number. As an integer, a fraction is cut towards zero (-3.7 gives -3), NaN becomes
    // 0, and values beyond the range stop at the nearest limit, so 99999999999 gives 2147483647.
    const Case cases[] = {
        {"", 0, 0},          {"  ", 0, 0},         {"4", 4, 4},           {" 3.7 ", 3.7, 3},
        {"-3.7", -3.7, -3},  {"+2", 2, 2},         {"1e3", 1000, 1000},   {"abc", NAN, 0},
        {"4abc", NAN, 0},    {"0x1A", NAN, 0},     {"+-1", NAN, 0},       {"1e999", INFINITY, 2147483647},
        {"-1e999", -INFINITY, -2147483647 - 1}, {"1e-999", 0, 0}, {"99999999999", 99999999999.0, 2147483647},
    };
    for (const Case &c : cases) {
        const double number = U::handleNumber(c.text);
        // NaN is unequal even to itself, so it needs a check of its own.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(number)) << c.text;
        else
            EXPECT_DOUBLE_EQ(number, c.number) << c.text;
        EXPECT_EQ(U::handleInt(c.text), c.integer) << c.text;
    }
    Doc doc("<r><b>true</b><f>True</f></r>");
    EXPECT_TRUE(U::handleBoolean(doc.root().child("b")));
    // Only the exact lower-case word counts as true; "True" and an absent element are both false.
    EXPECT_FALSE(U::handleBoolean(doc.root().child("f")));
    EXPECT_FALSE(U::handleBoolean(doc.root().child("missing")));
}

TEST(NetflixXMLUtilV2Numbers, DatesAreSecondsAndAnEmptyTextIsNoDate)
{
    // 60 seconds after the epoch is 00:01 UTC on 1 January 1970.
    EXPECT_EQ(U::handleDateValue("60"), QDateTime(QDate(1970, 1, 1), QTime(0, 1), Qt::UTC));
    EXPECT_EQ(U::handleDateValue("1300000000").toMSecsSinceEpoch(), 1300000000000LL);
    // Blank text reads as 0 for a number but as no date here. Infinite values and ones too large
    // for a date, such as 1e300, must also give an invalid date, since converting them to whole
    // milliseconds would overflow.
    for (const char *none : {"", "  ", "soon", "1e300", "-1e300", "inf", "nan"})
        EXPECT_FALSE(U::handleDateValue(none).isValid()) << none;
    Doc doc("<r><d></d></r>");
    EXPECT_FALSE(U::handleDate(doc.root().child("d")).isValid());
    // A null node is accepted, so a caller need not test whether the child exists.
    EXPECT_FALSE(U::handleDate(doc.root().child("missing")).isValid());
}

TEST(NetflixXMLUtilV2Numbers, UserRatingNeverGivenStaysUnset)
{
    // The value attribute comes first: not_interested gives -1 whatever the text says. Another
    // attribute value, like x, is ignored and the text counts. Fractions are cut, so 3.7 gives 3.
    Doc doc("<r><a value=\"not_interested\">4</a><b>4</b><c>3.7</c><d></d><e>none</e><f value=\"x\">2</f></r>");
    EXPECT_EQ(U::handleUserRating(doc.root().child("a")), -1);
    EXPECT_EQ(U::handleUserRating(doc.root().child("b")), 4);
    EXPECT_EQ(U::handleUserRating(doc.root().child("c")), 3);
    // An empty or non-numeric rating is unset, not 0, so that a title nobody rated is not taken
    // for one rated zero.
    EXPECT_EQ(U::handleUserRating(doc.root().child("d")), std::nullopt);
    EXPECT_EQ(U::handleUserRating(doc.root().child("e")), std::nullopt);
    EXPECT_EQ(U::handleUserRating(doc.root().child("f")), 2);
}

TEST(NetflixXMLUtilV2Texts, AnElementsTextIsEveryPieceInOrder)
{
    // Text split by CDATA, by a comment or by a child element reads whole; a cut id would send an
    // edit to another resource.
    struct Case
    {
        const char *element;
        QString text;
    };
    // A CDATA section cannot contain its own end mark, so the third case spreads it over two
    // sections; joined, they read a]]>b. Text inside a child element is left out: the b in the
    // fourth case adds nothing, giving "ac".
    const Case cases[] = {
        {"<t>Part one, <![CDATA[part two]]>, part three</t>", u"Part one, part two, part three"_s},
        {"<t>https://api.test/api/x<!-- c -->/1</t>", u"https://api.test/api/x/1"_s},
        {"<t><![CDATA[a]]]]><![CDATA[>b]]></t>", u"a]]>b"_s},
        {"<t>a<b>inner</b>c</t>", u"ac"_s},
        {"<t><b>inner</b>c</t>", u"c"_s},
        {"<t>one</t>", u"one"_s},
        {"<t/>", u""_s},
    };
    for (const Case &c : cases) {
        Doc doc(c.element);
        EXPECT_EQ(U::handleStringNode(doc.root()), c.text) << c.element;
    }
    // The temporary Doc lives until the end of the statement, long enough for the read. The result
    // must be an empty string and not a null one.
    const QString emptyText = U::handleStringNode(Doc("<t/>").root());
    EXPECT_FALSE(emptyText.isNull());

    // Every reader of a text, numbers and flags too, reads the whole of it.
    Doc pieces("<r><n>1<!-- -->2.5</n><i><![CDATA[4]]>2</i><b>tr<![CDATA[ue]]></b><d>13000<!-- -->00000</d>"
               "<u>4<!-- -->5</u><e><id>E<!-- -->/1</id></e></r>");
    // The pieces "1" and "2.5" are joined before conversion, giving 12.5; a reader that stopped at
    // the first piece would return 1.
    EXPECT_DOUBLE_EQ(U::handleNumber(pieces.root().child("n")), 12.5);
    EXPECT_EQ(U::handleInt(pieces.root().child("i")), 42);
    EXPECT_TRUE(U::handleBoolean(pieces.root().child("b")));
    EXPECT_EQ(U::handleDate(pieces.root().child("d")).toMSecsSinceEpoch(), 1300000000000LL);
    EXPECT_EQ(U::handleUserRating(pieces.root().child("u")), 45);
    EXPECT_EQ(U::handleXMLToCatalogItemVO(pieces.root().child("e"))->id(), u"E/1"_s);
}

TEST(NetflixXMLUtilV2Hostile, TextInManyPiecesStaysLinear)
{
    // Each piece is appended once; a text of 20 000 pieces reads in one pass.
    std::string many = "<t>";
    // The empty comment after each letter ends one text node and starts another, so the element
    // has 20000 text nodes of one letter.
    for (int i = 0; i < 20000; ++i)
        many += "a<!---->";
    Doc doc(many + "</t>");
    EXPECT_EQ(U::handleStringNode(doc.root()), QString(20000, u'a'));
}

TEST(NetflixXMLUtilV2Entries, IdsFallBackAndTheTitleLinkWins)
{
    Doc bare("<e><id>E</id><link href=\"L\" rel=\"other\" title=\"t\"/></e>");
    auto plain = U::handleXMLToCatalogItemVO(bare.root());
    EXPECT_EQ(plain->id(), u"E"_s);
    // Without a title link, the title's address and the group's address both fall back to the
    // entry's own id.
    EXPECT_EQ(plain->netflixId(), u"E"_s);
    EXPECT_EQ(plain->groupId(), u"E"_s);
    ASSERT_EQ(plain->links()->size(), 1);

    Doc doc("<r>" + queueEntry() + "</r>");
    auto item = U::handleXMLToCatalogItemVO(doc.root().child("queue_item"));
    // The address comes from the title link's href; the id inside the inlined title does not
    // replace it.
    EXPECT_EQ(item->netflixId(), QString::fromStdString(Api + "catalog/titles/movies/7"));
    EXPECT_EQ(item->groupId(), QString::fromStdString(Api + "catalog/titles/series/9"));
    // The title link is taken into the item's own fields and is not listed again among its links.
    ASSERT_EQ(item->links()->size(), 1); // the series link only
    EXPECT_EQ(item->links()->first()->title, u"The Series"_s);
    EXPECT_EQ(item->titleRegular(), u"Seven Days"_s);
    EXPECT_EQ(item->boxArtTiny(), u"tiny.jpg"_s);
    EXPECT_EQ(item->boxArtSmall(), u"small.jpg"_s);
    // The third image has an unknown width. It is not forced into a nearby size, so the large box
    // art stays null.
    EXPECT_TRUE(item->boxArtLarge().isNull());
}

TEST(NetflixXMLUtilV2Entries, KindsReadOnlyTheirOwnChildren)
{
    Doc doc("<r>" + queueEntry() + "</r>");
    // The element name picks the entries and the template argument decides which extra fields are
    // read from them.
    const auto queue = U::handleEntries<QueueItemVO>(doc.answer(), doc.root(), "queue_item");
    ASSERT_EQ(queue.size(), 1);
    EXPECT_EQ(queue[0]->queuePosition(), 3);
    EXPECT_EQ(queue[0]->lastUpdated().toSecsSinceEpoch(), 60);
    EXPECT_EQ(queue[0]->availabilityLabel(), u"available now"_s);
    EXPECT_EQ(queue[0]->format(), u"DVD"_s);

    const auto plain = U::handleXMLToCatalogItemVO(doc.root().child("queue_item"));
    // The element has an updated time, but a plain catalog item does not read it; that field
    // belongs to the queue entry.
    EXPECT_FALSE(plain->lastUpdated().isValid());
    // The two categories of the entry itself, its availability and its format, are kept even
    // though the plain item has no fields for them.
    EXPECT_EQ(plain->categories()->size(), 2);

    Doc rental("<r><rental_history_item><id>R</id><shipped_date>10</shipped_date><estimated_arrival_date>20"
               "</estimated_arrival_date><returned_date></returned_date><viewed_time>1:02</viewed_time>"
               "<user_rating>5</user_rating></rental_history_item>"
               "<ratings_item><id>T</id><predicted_rating>3.5</predicted_rating></ratings_item></r>");
    const auto history = U::handleEntries<RentalHistoryItemVO>(rental.answer(), rental.root(), "rental_history_item");
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0]->shippedDate().toSecsSinceEpoch(), 10);
    EXPECT_EQ(history[0]->estimatedArrivalDate().toSecsSinceEpoch(), 20);
    EXPECT_FALSE(history[0]->returnedDate().isValid());
    EXPECT_FALSE(history[0]->watchedDate().isValid());
    EXPECT_EQ(history[0]->viewedTime(), u"1:02"_s);
    // One document can serve several calls: this one picks the ratings entry and passes over the
    // history entry beside it.
    const auto ratings = U::handleEntries<RatingsItemVO>(rental.answer(), rental.root(), "ratings_item");
    ASSERT_EQ(ratings.size(), 1);
    EXPECT_EQ(ratings[0]->predictedRating(), 3.5);
    // A predicted rating does not stand in for the user's own, which was not given.
    EXPECT_FALSE(ratings[0]->userRating().has_value());
}

// Every field, NaN and all, in a form that compares.
std::string wholeRecord(const std::shared_ptr<CatalogItemVO> &item)
{
    QString text;
    // The temporary QDebug ends with this statement, so the text is complete before it is
    // converted.
    QDebug(&text) << RecordUtil::toRecord(QVariant::fromValue(item));
    return text.toStdString();
}

// The entries of a list are read from the answer when first used, and then read as an entry read
// at once; the answer lives with them. A field set before the entry was read is not read over.
TEST(NetflixXMLUtilV2Entries, EntriesReadWhenFirstUsedAsIfReadAtOnce)
{
    QList<std::shared_ptr<QueueItemVO>> later;
    std::shared_ptr<CatalogItemVO> atOnce;
    {
        // The Doc goes out of scope while the entries are still unread, so the later checks can
        // only work if the entries themselves hold on to the document.
        Doc doc("<r>" + queueEntry(category(Api + "categories/genres", "Drama")) + queueEntry() + "</r>");
        later = U::handleEntries<QueueItemVO>(doc.answer(), doc.root(), "queue_item");
        // Passing in a queue item makes the read at once fill the same kind of record, without
        // which the two could not compare equal.
        atOnce = U::handleXMLToCatalogItemVO(doc.root().child("queue_item"), std::make_shared<QueueItemVO>());
    }
    ASSERT_EQ(later.size(), 2);
    // This must be checked before any field is touched, because the first access reads the entry.
    EXPECT_FALSE(later[0]->isRead());
    EXPECT_EQ(wholeRecord(later[0]), wholeRecord(atOnce));
    EXPECT_TRUE(later[0]->isRead());
    EXPECT_EQ(*later[0]->genres(), QStringList{u"Drama"_s});

    // Taking the reference already reads the entry, with position 3; the assignment then puts 9
    // over it. If reading came after the assignment, the 3 from the document would overwrite the
    // 9.
    later[1]->queuePosition() = 9;
    EXPECT_TRUE(later[1]->isRead());
    EXPECT_EQ(later[1]->queuePosition(), 9);
    EXPECT_EQ(later[1]->titleRegular(), u"Seven Days"_s);
    // An entry without genres has an empty list, not a null pointer, so it can be dereferenced.
    EXPECT_TRUE(later[1]->genres()->isEmpty());
}

// A held queue is looked up by title and by entry before its entries are read: what the lookups
// see of an entry not read yet is what its read gives, whatever form its ids take.
TEST(NetflixXMLUtilV2Entries, TheIdsOfAnEntryNotReadYetAreThoseItsReadGives)
{
    const std::string title = "rel=\"" + Schema + "catalog/title\"";
    const struct
    {
        const char *form;
        std::string children;
    } cases[] = {
        {"plain", "<id>Q1</id><link href=\"T1\" " + title + "/>"},
        {"the id in pieces", "<id>Q<![CDATA[2]]><!-- a note -->b</id><link href=\"T2\" " + title + "/>"},
        {"an entity and a letter beyond ASCII", "<id>Q&amp;\xc3\xa9 3</id><link href=\"T&amp;\xc3\xa9\" " + title + "/>"},
        {"bytes that are not UTF-8", "<id>Q\xff\xfe</id><link href=\"T\xc3\" " + title + "/>"},
        {"no title link", "<id>Q5</id><link href=\"L\" rel=\"other\"/>"},
        {"no id", "<link href=\"T6\" " + title + "/>"},
        {"the last id and title link win", "<id>A</id><link href=\"T7\" " + title + "/><id>Q7</id><link href=\"U7\" " + title + "/>"},
        {"a title link without an address", "<id>Q8</id><link href=\"\" " + title + "/>"},
        {"neither an id nor an address", "<link href=\"\" " + title + "/>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const Doc doc("<r><queue_item>" + c.children + "</queue_item></r>");
        const auto entries = U::handleEntries<QueueItemVO>(doc.answer(), doc.root(), "queue_item");
        ASSERT_EQ(entries.size(), 1);
        // The const reference goes with lookups that leave the entry unread; the accessors used
        // further down do read it.
        const QueueItemVO &entry = *entries[0];
        const QString netflixId = entry.netflixIdUnread();
        // Several ids begin with Q but none is exactly Q, so a lookup that matched a mere prefix
        // would be caught here.
        const bool other = entry.hasId(u"Q"_s);
        // A second object read at once from the same element gives the expected ids without
        // touching the entry under test.
        const auto read = U::handleXMLToCatalogItemVO(doc.root().first_child(), std::make_shared<QueueItemVO>());
        const bool same = entry.hasId(read->id());
        // The lookup results were stored first so that this check covers them all. It has to come
        // before netflixId() and id(), which read the entry.
        EXPECT_FALSE(entry.isRead());
        EXPECT_EQ(netflixId, read->netflixId());
        EXPECT_TRUE(same) << read->id().toStdString();
        EXPECT_FALSE(other);
        // And once read, the same.
        EXPECT_EQ(entry.netflixId(), read->netflixId());
        EXPECT_EQ(entry.id(), read->id());
        EXPECT_TRUE(entry.hasId(read->id()));
        EXPECT_EQ(entry.netflixIdUnread(), read->netflixId());
    }
}

TEST(NetflixXMLUtilV2Entries, CategoryRule)
{
    const std::string title = "<e><link href=\"T\" rel=\"" + Schema + "catalog/title\" title=\"x\"><catalog_title>"
                              + category(Api + "categories/mpaa_ratings", "null")
                              + category(Nccp + "categories/genres/drama", "Drama")
                              + category(Api + "categories/genres", "Comedy")
                              + category(Api + "categories/maturity_level", "80")
                              + category("http://elsewhere/categories/genres", "Not a genre")
                              + "</catalog_title></link></e>";
    Doc doc(title);
    auto item = U::handleXMLToCatalogItemVO(doc.root());
    // The label "null" stands for a title without a rating and is shown as NR.
    EXPECT_EQ(item->rating(), u"NR"_s);
    // Genres are accepted under either base and with a further path part, as in genres/drama. The
    // same path under an unknown host is not a genre.
    EXPECT_EQ(*item->genres(), (QStringList{u"Drama"_s, u"Comedy"_s}));
    EXPECT_EQ(item->maturityLevel(), u"80"_s);
    // All five categories stay in the general list, including the one from elsewhere that set no
    // field.
    EXPECT_EQ(item->categories()->size(), 5);

    // A later rating replaces an earlier one, so TV-14 takes over from PG, but the final "null"
    // must not turn a known rating back into NR.
    Doc tv("<e>" + category(Api + "categories/mpaa_ratings", "PG") + category(Nccp + "categories/tv_ratings", "TV-14")
           + category(Api + "categories/mpaa_ratings", "null") + "</e>");
    EXPECT_EQ(U::handleXMLToCatalogItemVO(tv.root())->rating(), u"TV-14"_s);
}

TEST(NetflixXMLUtilV2Titles, ExpansionsOfATitle)
{
    const std::string people = "<people>" + link("p1", "person", "Ann") + link("p2", "person", "Bo") + "</people>";
    // The second winner has neither a category nor a readable year, and the nominee stands between
    // the two winners.
    const std::string awards = "<awards><award_winner year=\"1999\">" + category("a", "Best") + "</award_winner>"
                               "<award_nominee year=\"2001\">" + category("a", "Nominated") + "</award_nominee>"
                               "<award_winner year=\"x\"/></awards>";
    Doc doc("<catalog_title><id>T</id>" + link("s", Schema + "catalog/titles/synopsis", "synopsis")
            + link("c", Schema + "catalog/people.cast", "cast", people)
            + link("d", Schema + "catalog/people.directors", "directors")
            + link("w", Schema + "catalog/titles/awards", "awards", awards) + "<sequence>2.9</sequence></catalog_title>");
    // With no item passed in, the reader creates one.
    auto title = U::handleCatalogTitle(nullptr, doc.root());
    EXPECT_EQ(title->netflixId(), u"T"_s);
    ASSERT_TRUE(title->synopsis());
    // The synopsis link came without text. Its string is empty but not null, which tells it apart
    // from a title that has no synopsis link.
    EXPECT_FALSE(title->synopsisString().isNull());
    EXPECT_TRUE(title->synopsisString().isEmpty());
    // cast() is the link and castList() the people expanded inside it; both lead to the same two
    // entries.
    ASSERT_TRUE(title->castList());
    EXPECT_EQ(title->castList()->size(), 2);
    EXPECT_EQ(title->castList()->at(1)->title, u"Bo"_s);
    EXPECT_EQ(title->cast()->expansionTitle, u"people"_s);
    EXPECT_EQ(title->cast()->expansion->size(), 2);
    ASSERT_TRUE(title->directors());
    // A null list means the people were not expanded, which is not the same as an empty list of
    // people.
    EXPECT_FALSE(title->directorList()); // the link came without its people
    EXPECT_TRUE(title->directors()->expansion == nullptr);
    ASSERT_TRUE(title->awardsList());
    ASSERT_EQ(title->awardsList()->size(), 3);
    // Winners come before nominees whatever their order in the document: 1999, then the winner
    // whose year "x" reads as 0, then the nominee.
    EXPECT_EQ(title->awardsList()->at(0)->year, 1999);
    EXPECT_EQ(title->awardsList()->at(1)->year, 0);
    // An award without a category still gets a category object with an empty label, so callers can
    // read the label without a null check.
    EXPECT_EQ(title->awardsList()->at(1)->category->label, u""_s);
    EXPECT_EQ(title->awardsList()->at(2)->category->label, u"Nominated"_s);
    EXPECT_EQ(title->awardsWinnerList()->size(), 2);
    EXPECT_EQ(title->awardsNomineeList()->size(), 1);
    EXPECT_EQ(title->sequence(), 2);
}

TEST(NetflixXMLUtilV2Titles, DeliveryFormatsAndTheNativeFlag)
{
    // The flag is an element of its own standing before languages, not an attribute of one, so its
    // effect depends on order.
    const auto native = [](const char *flag) { return category(Api + "categories/is_language_native", flag); };
    const auto language = [](const char *name) {
        return "<category scheme=\"" + Nccp + "categories/languages\" label=\"" + name + "\" term=\"" + name + "\">"
               + category("audio", "Stereo") + category("audio", "5.1") + "</category>";
    };
    // The order is true, English, French, false, German: a flag holds for the languages after it
    // until the next flag, which makes the first two native and German not.
    const std::string first = "<availability available_from=\"100\" available_until=\"\"><category scheme=\"" + Api
                              + "categories/title_formats\" label=\"DVD\" term=\"DVD\">"
                              + category(Api + "categories/tv_ratings", "TV-PG")
                              + category(Api + "categories/title_formats/quality", "HD")
                              + link("la", Schema + "catalog/titles/languages_and_audio", "languages and audio",
                                     "<language_audio_format>" + native("true") + language("English") + language("French")
                                         + native("false") + language("German") + "</language_audio_format>")
                              + "</category><runtime>5400</runtime></availability>";
    // The scheme is just "x", yet the format is still recognised, so the label or term decides the
    // kind of format. No flag stands before Dutch.
    const std::string second = "<availability><category scheme=\"x\" label=\"Blu-ray\" term=\"Blu-ray\">"
                               + link("lb", Schema + "catalog/titles/languages_and_audio", "languages and audio",
                                      "<language_audio_format>" + language("Dutch") + "</language_audio_format>")
                               + "</category></availability>";
    Doc doc("<catalog_title>" + link("f", Schema + "catalog/titles/format_availability", "formats",
                                     "<delivery_formats>" + first + second + "</delivery_formats>")
            + "</catalog_title>");
    auto title = U::handleCatalogTitle(std::make_shared<CatalogItemVO>(), doc.root());
    ASSERT_TRUE(title->formatsList());
    ASSERT_EQ(title->formatsList()->size(), 2);
    EXPECT_TRUE(title->isDvd());
    EXPECT_TRUE(title->isBluray());
    // The flag stays false because neither availability names the instant format.
    EXPECT_FALSE(title->isInstant());
    const auto &dvd = *title->formatsList()->at(0);
    EXPECT_EQ(dvd.availableFrom.toSecsSinceEpoch(), 100);
    // An empty attribute gives an invalid date, just as an empty element does.
    EXPECT_FALSE(dvd.availableUntil.isValid());
    EXPECT_EQ(dvd.rating, u"TV-PG"_s);
    EXPECT_EQ(dvd.quality, u"HD"_s);
    EXPECT_EQ(dvd.runtime, 5400);
    ASSERT_EQ(dvd.languagesAndAudioList->size(), 3);
    EXPECT_TRUE(dvd.languagesAndAudioList->at(0)->isLangaugeNative);
    EXPECT_TRUE(dvd.languagesAndAudioList->at(1)->isLangaugeNative);
    EXPECT_FALSE(dvd.languagesAndAudioList->at(2)->isLangaugeNative);
    EXPECT_EQ(*dvd.languagesAndAudioList->at(1)->audioFormats, (QStringList{u"Stereo"_s, u"5.1"_s}));
    const auto &bluray = *title->formatsList()->at(1);
    ASSERT_EQ(bluray.languagesAndAudioList->size(), 1);
    // Without a flag a language counts as not native.
    EXPECT_FALSE(bluray.languagesAndAudioList->at(0)->isLangaugeNative);
    // An absent runtime is NaN, so it cannot be mistaken for a length of zero.
    EXPECT_TRUE(std::isnan(bluray.runtime));
}

TEST(NetflixXMLUtilV2TitleStates, FlagsFromTheFormatEntries)
{
    const auto format = [](const char *term) { return category(Api + "categories/title_formats", term); };
    const auto state = [](const char *term) { return category(Nccp + "categories/title_states", term); };
    // The entries are a DVD in the queue, an instant title ready to play, a Blu-ray with two
    // format elements, and one that has a link but no format.
    Doc doc("<title_state>" + link("T", "title", "Title") + "<title_state_item>" + link("Q", Api + "queues/disc/item", "q")
            + "<format>" + format("DVD") + state("In Queue") + "</format></title_state_item>"
            + "<title_state_item><format>" + format("Instant") + state("Play") + "</format></title_state_item>"
            + "<title_state_item><format>" + format("Blu-ray") + state("Add") + "</format><format>" + state("At Home")
            + "</format></title_state_item><title_state_item>" + link("N", "item", "n") + "</title_state_item>"
            + "</title_state>");
    auto titleState = U::handleTitleState(doc.root());
    EXPECT_EQ(titleState->url, u"T"_s);
    ASSERT_TRUE(titleState->titleStates);
    ASSERT_EQ(titleState->titleStates->size(), 3); // the entry without a format is left out
    // The title's flags sum up its entries: the DVD entry sets the disc flags and the instant
    // entry the instant ones.
    EXPECT_TRUE(titleState->isDisc);
    EXPECT_TRUE(titleState->isInDiscQueue);
    EXPECT_TRUE(titleState->isInstant);
    EXPECT_TRUE(titleState->isInstantPlay);
    // The Blu-ray entry says Add and At Home, but it counts as neither disc nor instant, so it
    // raises none of the title's flags.
    EXPECT_FALSE(titleState->addToDisc);
    EXPECT_FALSE(titleState->addToInstant);
    EXPECT_FALSE(titleState->isAtHome);
    const auto &disc = *titleState->titleStates->at(0);
    EXPECT_TRUE(disc.isInQueue);
    // The queue id is the href of the entry's own link.
    EXPECT_EQ(disc.queueId, u"Q"_s);
    const auto &bluray = *titleState->titleStates->at(2);
    EXPECT_FALSE(bluray.isDisc || bluray.isInstant);
    // Both format elements are gathered into one list: Blu-ray, Add and At Home.
    EXPECT_EQ(bluray.formats->size(), 3);

    Doc empty("<title_state/>");
    // With no entries the list is null, not empty.
    EXPECT_FALSE(U::handleTitleState(empty.root())->titleStates);
}

TEST(NetflixXMLUtilV2Others, PersonRssAndSubtitles)
{
    // The title attribute decides where a link goes: "filmography" and "web page" have their own
    // fields, and the rest stay in the links list.
    Doc person("<person><id>P</id><name>Ann</name><bio>Born.</bio>" + link("f", "r", "filmography")
               + link("w", "r", "web page") + link("o", "r", "other") + "</person>");
    auto read = U::handlePerson(person.root());
    EXPECT_EQ(read->id, u"P"_s);
    EXPECT_EQ(read->filmography->url, u"f"_s);
    EXPECT_EQ(read->webPage->url, u"w"_s);
    ASSERT_EQ(read->links->size(), 1);

    Doc rss("<rss><channel><item><link>a</link></item><item><title>no link</title></item><x><item><link>b</link>"
            "</item></x></channel></rss>");
    // An item without a link keeps its place as an empty string, and an item deeper in the channel
    // is found too, in document order.
    EXPECT_EQ(U::handleRssResult(*rss.document), (QStringList{u"a"_s, u""_s, u"b"_s}));

    Doc subtitle("<s label=\"English\" scheme=\"l\" term=\"en\"><x>" + category(Nccp + "categories/narrative", "n")
                 + category(Api + "categories/bcp47_codes", "en-GB") + "</x></s>");
    auto sub = U::handleSubtitle(subtitle.root());
    EXPECT_TRUE(sub->primary);
    // The code is taken from the bcp47_codes category nested inside, not from the term "en" on the
    // element itself.
    EXPECT_EQ(sub->code, u"en-GB"_s);
}

TEST(NetflixXMLUtilV2Copy, QueueEntryKeepsItsOwnFieldsAndSharesTheRest)
{
    Doc doc("<r>" + queueEntry() + "</r>");
    auto entry = U::handleEntries<QueueItemVO>(doc.answer(), doc.root(), "queue_item").first();
    // The title below has no such image, so an unconditional copy would wipe this one out.
    entry->boxArtHiDef() = u"own"_s;
    auto title = std::make_shared<RatingsItemVO>();
    title->id() = u"rating entry"_s;
    title->titleRegular() = u"Rated"_s;
    // The two lists are empty but are distinct objects, so the later pointer checks show whether
    // they were shared.
    title->castList() = makeSharedList<LinkItemVO>();
    title->categories() = makeSharedList<CategoryItemVO>();
    // The time differs from the entry's 60 on purpose, to show which of the two survives.
    title->lastUpdated() = QDateTime::fromSecsSinceEpoch(999, Qt::UTC);
    title->titleState() = std::make_shared<TitleStateVO>();

    // The title is the source and the entry the target. The entry is changed in place and
    // returned, so holders of the old pointer see the merged fields.
    auto merged = U::transformCatalogItemToQueueItem(title, entry);
    EXPECT_EQ(merged, entry);
    EXPECT_EQ(entry->titleRegular(), u"Rated"_s);
    // The entry keeps its own id because that addresses its place in the queue; with the title's
    // id, an edit would go to another resource.
    EXPECT_NE(entry->id(), title->id());
    EXPECT_EQ(entry->boxArtHiDef(), u"own"_s);
    EXPECT_EQ(entry->queuePosition(), 3);
    EXPECT_EQ(entry->format(), u"DVD"_s);
    EXPECT_EQ(entry->lastUpdated().toSecsSinceEpoch(), 60);
    // The title's state is not passed on to the entry.
    EXPECT_FALSE(entry->titleState());
    // The pointers are equal, so the list is shared: a change made through one item shows in the
    // other.
    EXPECT_EQ(entry->castList(), title->castList());
    EXPECT_EQ(entry->categories(), title->categories());
    EXPECT_EQ(entry->genres(), title->genres());
}

TEST(NetflixXMLUtilV2Vocabulary, BasesComeFromTheConfiguration)
{
    // Replaces the static bases for all readers in the process until they are set again.
    U::setBases(u"https://api.example/"_s, u"https://schema.example/"_s, u"https://cat.example/"_s);
    EXPECT_EQ(U::vocabulary().TITLE_SCHEMA, u"https://schema.example/catalog/title"_s);
    // The names are rebuilt from the new bases straight away, with no reader call needed in
    // between.
    EXPECT_EQ(U::vocabulary().GENRES_SCHEMA_NCCP, u"https://cat.example/categories/genres"_s);
    Doc doc("<e><id>E</id>" + link("T", "https://schema.example/catalog/title", "t") + "<category scheme=\"https://cat.example/"
            "categories/mpaa_ratings\" label=\"R\"/></e>");
    auto item = U::handleXMLToCatalogItemVO(doc.root());
    // The item was read at once, so the bases can go back before the checks. None of the checks
    // can then leave the changed bases to later tests.
    U::setBases(ApiVocabulary::DefaultRestBase, ApiVocabulary::DefaultSchemaBase, ApiVocabulary::DefaultCategoryBase2);
    EXPECT_EQ(item->netflixId(), u"T"_s);
    EXPECT_EQ(item->rating(), u"R"_s);
    // The scheme is kept as the full address found in the answer.
    EXPECT_EQ(item->categories()->first()->scheme, u"https://cat.example/categories/mpaa_ratings"_s);
}

TEST(NetflixXMLUtilV2Hostile, DeepAndSelfNestedAnswersStaySmall)
{
    // Nested link expansions stop at a fixed depth instead of recursing through the stack.
    std::string deep;
    // Opens 20000 links, each inside the expansion of the one before; the second loop closes them
    // so that the document is well formed.
    for (int i = 0; i < 20000; ++i)
        deep += "<link href=\"h\" rel=\"r\" title=\"t\"><x>";
    for (int i = 0; i < 20000; ++i)
        deep += "</x></link>";
    Doc links("<e>" + deep + "</e>");
    auto entry = U::handleXMLToCatalogItemVO(links.root());
    int depth = 0;
    // Follows the first link of each expansion until one has none, counting the levels that were
    // read.
    for (auto link = entry->links()->first(); link->expansion && !link->expansion->isEmpty(); link = link->expansion->first())
        ++depth;
    EXPECT_EQ(depth, U::MaxExpansionDepth);

    // Entries inside entries are part of the outer one, so reading stays linear.
    std::string nested;
    // Nests 5000 queue entries inside each other, numbered from 0 on the outside.
    for (int i = 0; i < 5000; ++i)
        nested += "<queue_item><id>" + std::to_string(i) + "</id>";
    for (int i = 0; i < 5000; ++i)
        nested += "</queue_item>";
    Doc entries("<r>" + nested + "</r>");
    const auto read = U::handleEntries<QueueItemVO>(entries.answer(), entries.root(), "queue_item");
    // Only the outermost element counts as an entry, and its id is its own "0", not one of those
    // nested within.
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0]->id(), u"0"_s);
}
