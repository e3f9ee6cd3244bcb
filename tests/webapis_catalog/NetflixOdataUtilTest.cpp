/*
 * Checks how NetflixOdataUtil turns Atom entries with OData properties into catalog items, and how
 * it reads counts, times, numbers and flags from single nodes. The builders put together XML text
 * with the right namespaces, Doc parses it, and the assertions examine the record or value that
 * comes back. Several tests run a table of inputs and print the input on failure. The time test
 * also changes the process time zone, through InZone, for as long as it runs.
 */
#include "CatalogFixture.h"

#include "webapis/xml/NetflixOdataUtil.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace Qt::StringLiterals;
using O = NetflixOdataUtil;

namespace {

// Appended inside an opening tag, hence the leading space. Atom is the default namespace, d marks
// the data properties and m the metadata, so an unprefixed child counts as Atom.
const std::string Namespaces = " xmlns=\"http://www.w3.org/2005/Atom\""
                               " xmlns:d=\"http://schemas.microsoft.com/ado/2007/08/dataservices\""
                               " xmlns:m=\"http://schemas.microsoft.com/ado/2007/08/dataservices/metadata\"";

// Empty properties leave the m:properties element out altogether instead of writing an empty one.
// The beside text becomes a sibling placed before it.
std::string entry(const std::string &properties, const std::string &beside = {})
{
    return "<entry" + Namespaces + "><id>https://odata.test/odata/v2/Catalog/Titles('7')</id>"
           "<title type=\"text\">Seven</title><updated>2011-06-15T20:41:44Z</updated>" + beside
           + (properties.empty() ? std::string() : "<m:properties>" + properties + "</m:properties>") + "</entry>";
}

// An empty from writes AvailableFrom as a marked null. Available is true either way, so any
// difference between two formats comes from the date alone.
std::string format(const std::string &name, const std::string &from)
{
    return "<d:" + name + "><d:Available m:type=\"Edm.Boolean\">true</d:Available>"
           + (from.empty() ? "<d:AvailableFrom m:null=\"true\"/>" : "<d:AvailableFrom>" + from + "</d:AvailableFrom>")
           + "<d:AvailableTo m:null=\"true\"/><d:HighDefinitionAvailable>false</d:HighDefinitionAvailable></d:" + name + ">";
}

// Runs a case in a zone eight hours ahead of UTC, so local and UTC readings differ.
class InZone
{
public:
    InZone() : _old(qgetenv("TZ"))
    {
        // POSIX counts the offset westwards, so -8 means eight hours ahead of UTC. tzset makes the
        // C library take up the changed variable.
        qputenv("TZ", "XYZ-8");
        tzset();
    }
    ~InZone()
    {
        // A null array means TZ was not set, while an empty one means it was set to nothing. The
        // two are restored differently, since an empty TZ is still a setting.
        if (_old.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", _old);
        tzset();
    }

private:
    QByteArray _old;
};

class NetflixOdataUtilReader : public CatalogFixture
{
};

} // namespace

TEST_F(NetflixOdataUtilReader, ReadsAnEntryIntoACatalogItem)
{
    // Rating occurs twice, and the link and category stand beside the properties instead of inside
    // them; the assertions below depend on both.
    const Doc doc(entry(
        "<d:Id>7</d:Id><d:Name>Seven Days</d:Name><d:ShortName>Seven</d:ShortName><d:Synopsis>A week.</d:Synopsis>"
        "<d:ShortSynopsis>Week.</d:ShortSynopsis><d:AverageRating m:type=\"Edm.Double\">3.5</d:AverageRating>"
        "<d:ReleaseYear m:type=\"Edm.Int32\">1999</d:ReleaseYear><d:Runtime m:type=\"Edm.Int32\">5400</d:Runtime>"
        "<d:Rating>PG</d:Rating><d:Url>https://www.test/web/titles/7</d:Url><d:TinyUrl>https://t.test/7</d:TinyUrl>"
        "<d:NetflixApiId>https://api.test/api/catalog/titles/movies/7</d:NetflixApiId>"
        "<d:BoxArt><d:SmallUrl>38.png</d:SmallUrl><d:MediumUrl>64.png</d:MediumUrl><d:LargeUrl>110.png</d:LargeUrl>"
        "<d:HighDefinitionUrl>284.png</d:HighDefinitionUrl></d:BoxArt>"
        "<d:Rating>R</d:Rating>",
        "<link rel=\"edit\" href=\"Titles('7')\"/><category term=\"Catalog.Title\"/>"));
    const auto item = O::handleOdataToCatalogItemModel(doc.root());

    // The id is the Atom one, not the 7 in d:Id.
    EXPECT_EQ(item->id(), u"https://odata.test/odata/v2/Catalog/Titles('7')"_s);
    EXPECT_EQ(item->lastUpdated(), QDateTime(QDate(2011, 6, 15), QTime(20, 41, 44), Qt::UTC));
    // The regular title comes from d:Name; the Atom title of the entry reads only "Seven".
    EXPECT_EQ(item->titleRegular(), u"Seven Days"_s);
    EXPECT_EQ(item->titleShort(), u"Seven"_s);
    EXPECT_EQ(item->synopsisString(), u"A week."_s);
    EXPECT_EQ(item->synopsisShortString(), u"Week."_s);
    EXPECT_EQ(item->averageRating(), 3.5);
    EXPECT_EQ(item->releaseYear(), 1999);
    EXPECT_EQ(item->runtime(), 5400);
    EXPECT_EQ(item->rating(), u"R"_s); // the later of two wins
    EXPECT_EQ(item->netflixId(), u"https://api.test/api/catalog/titles/movies/7"_s);
    ASSERT_TRUE(item->webPage() && item->tinyUrl());
    EXPECT_EQ(item->webPage()->url, u"https://www.test/web/titles/7"_s);
    EXPECT_EQ(item->webPage()->title, u"Webpage"_s);
    EXPECT_EQ(item->tinyUrl()->title, u"TinyUrl"_s);
    // Four picture addresses fill seven fields: small goes to tiny and 88, medium to small alone,
    // large to large and 124, and high definition to high definition and 150.
    EXPECT_EQ(item->boxArtTiny(), u"38.png"_s);
    EXPECT_EQ(item->boxArt88(), u"38.png"_s);
    EXPECT_EQ(item->boxArtSmall(), u"64.png"_s);
    EXPECT_EQ(item->boxArtLarge(), u"110.png"_s);
    EXPECT_EQ(item->boxArt124(), u"110.png"_s);
    EXPECT_EQ(item->boxArtHiDef(), u"284.png"_s);
    EXPECT_EQ(item->boxArt150(), u"284.png"_s);
    // The Atom category and edit link are not collected, yet both lists exist and are empty, so
    // callers can go through them without a null check.
    EXPECT_TRUE(item->categories() && item->categories()->isEmpty());
    EXPECT_TRUE(item->links() && item->links()->isEmpty());
}

TEST_F(NetflixOdataUtilReader, OnlyTheEntrysOwnMetadataPropertiesAreRead)
{
    const std::string name = "<d:Name>Seven</d:Name><d:Rating>PG</d:Rating>";
    // In turn: no properties, properties nested one level too deep in content, a wrapper in a
    // foreign namespace, and a proper wrapper whose children are in the wrong namespaces. None of
    // them may fill a field, while the id and update time are still read.
    const std::string cases[] = {
        entry({}),
        entry({}, "<content type=\"application/xml\"><m:properties>" + name + "</m:properties></content>"),
        entry({}, "<x:properties xmlns:x=\"urn:other\">" + name + "</x:properties>"),
        // The right local names in another namespace.
        entry("<x:Name xmlns:x=\"urn:other\">Seven</x:Name><Rating>PG</Rating>"),
    };
    for (const std::string &xml : cases) {
        // The Doc is gone after this statement, so the item must not depend on its nodes.
        const auto item = O::handleOdataToCatalogItemModel(Doc(xml).root());
        EXPECT_FALSE(item->id().isEmpty()) << xml;
        EXPECT_TRUE(item->lastUpdated().isValid()) << xml;
        EXPECT_TRUE(item->titleRegular().isNull()) << xml;
        // NR is what a record holds when no rating was read, which differs from the empty text
        // left by a rating marked null.
        EXPECT_EQ(item->rating(), u"NR"_s) << xml;
        EXPECT_FALSE(item->formatsList()) << xml;
        EXPECT_TRUE(item->categories()->isEmpty() && item->links()->isEmpty()) << xml;
    }
}

TEST_F(NetflixOdataUtilReader, NamesAreMatchedByNamespaceWhateverTheirPrefix)
{
    // Atom and metadata use other prefixes here, and Name has none but declares the data namespace
    // on itself. A reader comparing prefixed names as plain text would find nothing.
    const Doc doc("<a:entry xmlns:a=\"http://www.w3.org/2005/Atom\"><a:id>e</a:id>"
                  "<meta:properties xmlns:meta=\"http://schemas.microsoft.com/ado/2007/08/dataservices/metadata\">"
                  "<Name xmlns=\"http://schemas.microsoft.com/ado/2007/08/dataservices\">Seven</Name></meta:properties></a:entry>");
    const auto item = O::handleOdataToCatalogItemModel(doc.root());
    EXPECT_EQ(item->id(), u"e"_s);
    EXPECT_EQ(item->titleRegular(), u"Seven"_s);
}

TEST_F(NetflixOdataUtilReader, NullPropertiesReplaceWhatTheRecordHeld)
{
    const auto item = O::handleOdataToCatalogItemModel(Doc(entry(
        "<d:Rating m:null=\"true\"/><d:AverageRating m:null=\"true\"/><d:ReleaseYear m:null=\"true\"/>"
        "<d:Runtime m:null=\"true\"/><d:NetflixApiId m:null=\"true\"/>")).root());
    // The null property overwrites the initial NR instead of being skipped.
    EXPECT_TRUE(item->rating().isEmpty());
    EXPECT_EQ(item->averageRating(), 0);
    EXPECT_EQ(item->releaseYear(), 0);
    EXPECT_EQ(item->runtime(), 0);
    // Empty but not null tells that the property was present; the null text checked further down
    // tells that it was absent.
    EXPECT_TRUE(item->netflixId().isEmpty() && !item->netflixId().isNull());

    // No fallback to the entry's id: the API address is the OData answer's to give.
    const auto without = O::handleOdataToCatalogItemModel(Doc(entry("<d:Name>n</d:Name>")).root());
    EXPECT_TRUE(without->netflixId().isNull());
}

TEST_F(NetflixOdataUtilReader, DeliveryFormatsKeepAnswerOrderAndFlagOnlyDatedOnes)
{
    // Only the middle format carries a date, which makes it the one that may set a flag.
    const Doc doc(entry(format("Instant", {}) + format("Dvd", "2009-01-15T00:00:00Z") + format("BluRay", {})));
    const auto item = O::handleOdataToCatalogItemModel(doc.root());
    ASSERT_TRUE(item->formatsList());
    ASSERT_EQ(item->formatsList()->size(), 3);
    // An undated format still takes its place in the list, so the positions match the answer.
    EXPECT_FALSE(item->formatsList()->at(0)->availableFrom.isValid());
    EXPECT_EQ(item->formatsList()->at(1)->availableFrom, QDateTime(QDate(2009, 1, 15), QTime(0, 0), Qt::UTC));
    // The element name Dvd sets the flag but is not copied into the label.
    EXPECT_TRUE(item->formatsList()->at(1)->label.isNull());
    EXPECT_TRUE(item->isDvd());
    EXPECT_FALSE(item->isInstant() || item->isBluray());

    // A record passed in is filled and returned itself, not copied. Its list is appended to, not
    // replaced: two held entries plus three read ones make five.
    const auto held = std::make_shared<CatalogItemVO>();
    held->formatsList() = makeSharedList<FormatAvailabilityVO>();
    held->formatsList()->append(std::make_shared<FormatAvailabilityVO>());
    held->formatsList()->append(std::make_shared<FormatAvailabilityVO>());
    EXPECT_EQ(O::handleOdataToCatalogItemModel(doc.root(), held), held);
    EXPECT_EQ(held->formatsList()->size(), 5);
}

TEST_F(NetflixOdataUtilReader, CountIsTheFeedsFirstMetadataCount)
{
    const std::string feed = "<feed" + Namespaces + ">";
    // A missing count gives 0, and of two counts the first wins. A count in the data namespace or
    // inside an entry is not the feed's own and is ignored, and text that is no number also gives
    // 0.
    const struct
    {
        std::string xml;
        int count;
    } cases[] = {
        {feed + "<title>Titles</title></feed>", 0},
        {feed + "<m:count>1234</m:count><m:count>5</m:count></feed>", 1234},
        {feed + "<d:count>99</d:count><entry><m:count>7</m:count></entry></feed>", 0},
        {feed + "<m:count>lots</m:count></feed>", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(O::handleCount(Doc(c.xml).root()), c.count) << c.xml;
}

TEST_F(NetflixOdataUtilReader, TimesMarkedZAreUtcAndUnmarkedOnesLocal)
{
    // Must come before the local times below are evaluated. In this zone the unmarked 20:41:44
    // means 12:41:44 UTC, so reading it as UTC by mistake would fail; on a machine running in UTC
    // it would pass unnoticed.
    const InZone zone;
    const QDate day(2011, 6, 15);
    // Outer spaces are skipped, .25 is 250 milliseconds, seconds may be left out, and
    // 20:41:44+01:00 is 19:41:44 UTC. A date alone, month 13, hour 25, an unknown suffix, a
    // one-digit offset, a point without digits and a bare number of seconds all give an invalid
    // time.
    const struct
    {
        const char *text;
        QDateTime expected; // invalid: no date
    } cases[] = {
        {"2011-06-15T20:41:44Z", QDateTime(day, QTime(20, 41, 44), Qt::UTC)},
        {"2011-06-15T20:41:44", QDateTime(day, QTime(20, 41, 44), Qt::LocalTime)},
        {" 2011-06-15T20:41:44.25Z ", QDateTime(day, QTime(20, 41, 44, 250), Qt::UTC)},
        {"2011-06-15T20:41:44+01:00", QDateTime(day, QTime(19, 41, 44), Qt::UTC)},
        {"2011-06-15T20:41", QDateTime(day, QTime(20, 41), Qt::LocalTime)},
        {"", {}},
        {"2011-06-15", {}},
        {"2011-13-15T20:41:44Z", {}},
        {"2011-06-15T25:41:44Z", {}},
        {"2011-06-15T20:41:44Q", {}},
        {"2011-06-15T20:41:44+1", {}},
        {"2011-06-15T20:41:44.Z", {}},
        {"1308170504", {}},
    };
    for (const auto &c : cases) {
        const QDateTime read = O::handleDateNode(Doc(std::string("<d>") + c.text + "</d>").root());
        EXPECT_EQ(read.isValid(), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            // Compares instants, so the test does not fix which time spec the returned value
            // carries.
            EXPECT_EQ(read.toMSecsSinceEpoch(), c.expected.toMSecsSinceEpoch()) << c.text;
        }
    }
    // The zone is in effect: a local reading is eight hours before the UTC one.
    EXPECT_EQ(QDateTime(day, QTime(20, 0), Qt::UTC).toSecsSinceEpoch() - QDateTime(day, QTime(20, 0)).toSecsSinceEpoch(),
              8 * 3600);
}

TEST_F(NetflixOdataUtilReader, TextRules)
{
    // Each text goes through all four readers. Empty text is 0 and not NaN. A value the integer
    // type cannot hold becomes 0 instead of being rounded or wrapped: 2.5 for both integers, -3
    // for the unsigned one, 4294967295 for the signed one. Only lower-case true sets the flag.
    const struct
    {
        const char *text;
        double number; // NaN: not a number
        int32_t integer;
        uint32_t unsignedInteger;
        bool flag;
    } cases[] = {
        {"", 0, 0, 0, false},
        {"42", 42, 42, 42, false},
        {" 7 ", 7, 7, 7, false},
        {"-3", -3, -3, 0, false},
        {"2.5", 2.5, 0, 0, false},
        {"4294967295", 4294967295.0, 0, 4294967295u, false},
        {"many", NAN, 0, 0, false},
        {"true", NAN, 0, 0, true},
        {"True", NAN, 0, 0, false},
        // A text in pieces reads whole.
        {"4<!-- -->2", 42, 42, 42, false},
        {"<![CDATA[1]]>7", 17, 17, 17, false},
        {"tr<![CDATA[ue]]>", NAN, 0, 0, true},
    };
    for (const auto &c : cases) {
        const Doc doc(std::string("<v>") + c.text + "</v>");
        const double number = O::handleNumberNode(doc.root());
        // NaN is unequal even to itself, so an equality check could not pass for these rows.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(number)) << c.text;
        else
            EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(O::handleintNode(doc.root()), c.integer) << c.text;
        EXPECT_EQ(O::handleUintNode(doc.root()), c.unsignedInteger) << c.text;
        EXPECT_EQ(O::handleBooleanNode(doc.root()), c.flag) << c.text;
    }
    // The comment cuts the text after the date. Reading only the first piece would leave
    // 2011-01-02, and a date alone is invalid.
    EXPECT_EQ(O::handleDateNode(Doc("<v>2011-01-02<!-- -->T03:04:05Z</v>").root()),
              QDateTime(QDate(2011, 1, 2), QTime(3, 4, 5), Qt::UTC));
}
