/*
 * Exercises a titles service that talks to two APIs: the catalog's REST calls, whose XML is read
 * by version or by kind of expansion, and an OData catalog, whose queries are put together from
 * genre names, search terms and filters. A test queues an answer or sets a fallback, makes a call,
 * waits in answered(), and then looks at the newest request and the last event. lastRequest() and
 * sentFilter() need at least one request to have gone out. For the OData filters, formOf() and
 * literalsOf() split what was sent into its fixed structure and its texts, so that each can be
 * checked alone.
 */
#include "CatalogFixture.h"

#include "webapis/params/TitlesParams.h"
#include "webapis/services/TitlesService.h"
#include "webapis/vo/AutoCompleteItemVO.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using Titles = QList<std::shared_ptr<CatalogItemVO>>;

// Starts with a space because it is joined directly to "<feed". The entries use the d: and m:
// prefixes, which would be unbound without these declarations, and a namespace-aware reader would
// reject the feed.
const QByteArray kAtom = " xmlns=\"http://www.w3.org/2005/Atom\""
                         " xmlns:d=\"http://schemas.microsoft.com/ado/2007/08/dataservices\""
                         " xmlns:m=\"http://schemas.microsoft.com/ado/2007/08/dataservices/metadata\"";

// The extra markup goes in as a direct child of the entry, ahead of its properties, which is where
// an expanded property with a feed of its own is placed.
QByteArray odataEntry(int id, const QByteArray &inside = {})
{
    return "<entry><id>e" + QByteArray::number(id) + "</id>" + inside + "<m:properties><d:Name>Title "
           + QByteArray::number(id) + "</d:Name></m:properties></entry>";
}

// The count and the number of entries are independent, so a feed can be one page of a larger
// total: feed(1234, 25) has 25 entries and reports 1234. Entries are numbered from 0, so the one
// at index 9 is "Title 9".
QByteArray feed(int count, int entries, const QByteArray &insideEach = {})
{
    QByteArray xml = "<feed" + kAtom + "><title>Titles</title><m:count>" + QByteArray::number(count) + "</m:count>";
    for (int i = 0; i < entries; ++i)
        xml += odataEntry(i, insideEach);
    return xml + "</feed>";
}

// The filter with every string literal blanked: what a text inside a literal must not change.
QString formOf(const QString &filter)
{
    // In OData a quote inside a literal is written twice, so a literal ends only at a quote that
    // is not followed by another. "Name eq 'O''Brien'" therefore holds one literal and becomes
    // "Name eq ''".
    static const QRegularExpression literal(u"'(?:[^']|'')*'"_s);
    QString form = filter;
    return form.replace(literal, u"''"_s);
}

// Gives the texts as they were before quoting: the outer quotes fall outside the captured group
// and doubled quotes become single again, so 'Kids'' TV' comes back as Kids' TV.
QStringList literalsOf(const QString &filter)
{
    static const QRegularExpression literal(u"'((?:[^']|'')*)'"_s);
    QStringList texts;
    for (const auto &match : literal.globalMatch(filter))
        texts.append(match.captured(1).replace(u"''"_s, u"'"_s));
    return texts;
}

class TitlesServiceTest : public CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        for (const QString &type : {NetflixResultEvent::CATALOG_RESULT, NetflixResultEvent::AUTOCOMPLETE_RESULT,
                                    NetflixResultEvent::TITLE_RESULT, NetflixResultEvent::GENRE_RESULT,
                                    NetflixResultEvent::ADVANCED_TITLE_RESULT, NetflixFaultEvent::FAULT})
            log.listen(service, type);
    }
    // Waits for an event after the ones already looked at; a check's fault comes within the call.
    bool answered()
    {
        // Compares with the mark and not with zero, because the log is not cleared between the
        // calls of a test.
        const bool arrived = waitFor([&] { return log.events.size() > seen; });
        seen = log.events.size();
        return arrived;
    }
    const Loader::Request &lastRequest() const { return loaders->requests().last(); }
    // An absent filter reads as an empty string here, so a test for its absence has to look for
    // the key in the query.
    QString sentFilter() const { return queryOf(lastRequest()).value(u"$filter"_s).toString(); }

    TitlesService service;
    EventLog log;
    size_t seen = 0;
};

} // namespace

TEST_F(TitlesServiceTest, CatalogSearchReadsTheAnswerOfItsVersion)
{
    const QByteArray v1 = "<catalog_titles><number_of_results>40</number_of_results><catalog_title><id>" + titleUrl(1).toUtf8()
                        + "</id><title short=\"One\" regular=\"One Day\"/><box_art small=\"s\" medium=\"m\" large=\"l\"/>"
                          "</catalog_title></catalog_titles>";
    // In this version the title's names sit in a catalog_title inside the item's link. The
    // catalog_title next to the item is a stray that must not be read as a second title, hence the
    // single title expected below.
    const QByteArray v2 = "<catalog_titles><number_of_results>40</number_of_results><catalog_item><id>" + titleUrl(2).toUtf8()
                        + "</id><link href=\"" + titleUrl(2).toUtf8() + "\" rel=\"" + SchemaBase.toUtf8()
                        + "catalog/title\" title=\"t\"><catalog_title><title short=\"Two\" regular=\"Two Days\"/>"
                          "</catalog_title></link></catalog_item><catalog_title><id>stray</id></catalog_title></catalog_titles>";
    const struct
    {
        QString version;
        QByteArray answer;
        QString expand;
        QString shortTitle;
        QString boxArt;
    } cases[] = {
        {u"1.0"_s, v1, u"title,box_art"_s, u"One"_s, u"s"_s},
        {u"2.0"_s, v2, u"@title,@box_art"_s, u"Two"_s, QString()},
    };
    for (const auto &c : cases) {
        loaders->answer(u"/catalog/titles"_s, FakeReply::ok(c.answer));
        service.getCatalogListByTitle(u"day"_s, 0, 10, u"@title,@box_art"_s, c.version,
                                      RestBase + u"categories/title_formats/instant"_s);
        ASSERT_TRUE(answered());
        const QVariantMap query = queryOf(lastRequest());
        EXPECT_EQ(addressOf(lastRequest()), RestBase + u"catalog/titles"_s);
        EXPECT_EQ(query.value(u"v"_s), c.version);
        EXPECT_EQ(query.value(u"expand"_s), c.expand);
        EXPECT_EQ(query.value(u"term"_s), u"day"_s);
        EXPECT_EQ(query.value(u"filters"_s).toString(), RestBase + u"categories/title_formats/instant"_s);
        const Titles titles = resultOf<Titles>(log);
        ASSERT_EQ(titles.size(), 1) << c.version.toStdString();
        EXPECT_EQ(titles[0]->titleShort(), c.shortTitle);
        EXPECT_EQ(titles[0]->boxArtTiny(), c.boxArt);
        // The total comes from number_of_results and not from the single title in the answer.
        EXPECT_EQ(service.numberOfResults(), 40);
    }
}

TEST_F(TitlesServiceTest, AutoCompleteReadsEachSuggestionsShortTitle)
{
    loaders->answer(u"/titles/autocomplete"_s,
                    FakeReply::ok("<autocomplete><autocomplete_item><title short=\"Dawn\"/></autocomplete_item>"
                                  "<autocomplete_item><title short=\"Day One\"/></autocomplete_item></autocomplete>"));
    service.getListByAutoComplete(u"da"_s);
    ASSERT_TRUE(answered());
    const auto items = resultOf<QList<std::shared_ptr<AutoCompleteItemVO>>>(log);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->title, u"Day One"_s);
}

TEST_F(TitlesServiceTest, ATitleAndItsSimilars)
{
    loaders->answer(u"/movies/7"_s, FakeReply::ok("<catalog_item><id>" + titleUrl(7).toUtf8() + "</id></catalog_item>"));
    auto title = std::make_shared<CatalogItemVO>();
    title->netflixId() = titleUrl(7);
    auto params = std::make_shared<TitlesParams>();
    params->title = title;
    // The record still carries a term, as a reused one might. A title is asked for by its address,
    // so the term must stay out of the query.
    params->term = u"left over"_s;
    service.titleService(params);
    ASSERT_TRUE(answered());
    EXPECT_EQ(addressOf(lastRequest()), titleUrl(7));
    EXPECT_FALSE(queryOf(lastRequest()).contains(u"term"_s));
    const Titles one = resultOf<Titles>(log);
    // A single title is the root of its answer, yet it is handed over as a list of one, so callers
    // read it like a search result.
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0]->netflixId(), titleUrl(7));

    loaders->answer(u"/movies/7/similars"_s,
                    FakeReply::ok("<similars><number_of_results>2</number_of_results><similars_item><id>s1</id></similars_item>"
                                  "<similars_item><id>s2</id></similars_item></similars>"));
    service.getTitleExpansionByNetflixId(titleUrl(7), CatalogItemVO::EXPAND_SIMILARS);
    ASSERT_TRUE(answered());
    // The expansion's name, less its leading "@", becomes the last segment of the title's address.
    EXPECT_EQ(addressOf(lastRequest()), titleUrl(7) + u"/similars"_s);
    // The call passed no paging, so these are the defaults: the first 25 from index 0.
    EXPECT_EQ(queryOf(lastRequest()).value(u"start_index"_s), u"0"_s);
    EXPECT_EQ(queryOf(lastRequest()).value(u"max_results"_s), u"25"_s);
    EXPECT_TRUE(isSigned(lastRequest()));
    const Titles similars = resultOf<Titles>(log);
    ASSERT_EQ(similars.size(), 2);
    EXPECT_EQ(similars[1]->id(), u"s2"_s);
    EXPECT_EQ(service.numberOfResults(), 2);
}

TEST_F(TitlesServiceTest, AnExpansionAloneIsReadByItsKind)
{
    const QByteArray award = "<category scheme=\"s\" label=\"Best\" term=\"Best\"/>";
    // The second disc has no title and gives no entry. The third has its title one level deeper,
    // inside a box, and is still found, which makes d1 and d3 the expected ids.
    const QByteArray discs = "<discs><number_of_results>3</number_of_results><disc><catalog_title><id>d1</id></catalog_title></disc>"
                             "<disc><note/></disc><disc><box><catalog_title><id>d3</id></catalog_title></box></disc></discs>";
    const auto awardsYears = [](const QVariant &result) {
        QList<int> years;
        for (const auto &entry : result.value<QList<std::shared_ptr<AwardVO>>>())
            years.append(entry->year);
        return years;
    };
    const auto titleIds = [](const QVariant &result) {
        QStringList ids;
        for (const auto &entry : result.value<Titles>())
            ids.append(entry->netflixId());
        return ids;
    };
    // The years stand as 1, 3, 2 in the answer but are expected as 1, 2, 3, so the order of the
    // document is not kept and both nominees come ahead of the winner. The last nominee has no
    // category and must not be dropped for it.
    loaders->answer(u"/7/awards"_s, FakeReply::ok("<awards><award_nominee year=\"1\">" + award + "</award_nominee><award_winner year=\"3\">"
                                                  + award + "</award_winner><award_nominee year=\"2\"/></awards>"));
    service.getTitleExpansionByNetflixId(titleUrl(7), CatalogItemVO::EXPAND_AWARDS);
    ASSERT_TRUE(answered());
    EXPECT_EQ(awardsYears(log.last<NetflixResultEvent>()->result()), (QList<int>{1, 2, 3}));

    loaders->answer(u"/7/discs"_s, FakeReply::ok(discs));
    service.getTitleExpansionByNetflixId(titleUrl(7), CatalogItemVO::EXPAND_DISCS);
    ASSERT_TRUE(answered());
    EXPECT_EQ(titleIds(log.last<NetflixResultEvent>()->result()), (QStringList{u"d1"_s, u"d3"_s}));

    loaders->answer(u"/7/synopsis"_s, FakeReply::ok("<synopsis>A week &amp; a day.</synopsis>"));
    service.getTitleExpansionByNetflixId(titleUrl(7), CatalogItemVO::EXPAND_SYNOPSIS);
    ASSERT_TRUE(answered());
    // The text arrives with its entity decoded and as a list with one string, so this result is a
    // list like the others.
    EXPECT_EQ(resultOf<QStringList>(log), QStringList{u"A week & a day."_s});

    // Names without a reader still go out, and give an empty list; only the first "@" is dropped.
    for (const QString &name : {CatalogItemVO::EXPAND_FILMOGRAPHY, u"@odd@name"_s}) {
        // mid(1) takes off one character only, so "@odd@name" is expected in the path as
        // "odd@name".
        loaders->answer(u"/7/"_s + name.mid(1), FakeReply::ok("<filmography><filmography_item/></filmography>"));
        service.getTitleExpansionByNetflixId(titleUrl(7), name);
        ASSERT_TRUE(answered());
        EXPECT_EQ(addressOf(lastRequest()), titleUrl(7) + u'/' + name.mid(1));
        const auto *event = log.last<NetflixResultEvent>();
        ASSERT_TRUE(event);
        // No kind of entry is known for these names, so the result has to read as empty both as a
        // plain list and as a list of titles.
        EXPECT_TRUE(event->result().toList().isEmpty());
        EXPECT_TRUE(event->result().value<Titles>().isEmpty());
    }
}

TEST_F(TitlesServiceTest, TitleAddressesOffTheApiHostAreNotSigned)
{
    auto title = std::make_shared<CatalogItemVO>();
    title->netflixId() = u"https://evil.test/api/catalog/titles/movies/7"_s;
    // An address has to match the API in scheme, host and port. The first two calls differ in
    // host, the third has the right host over plain http, and the last adds port 8443. Each must
    // end in a fault before a request is made.
    const std::function<void()> calls[] = {
        [&] { service.getTitleDetails(title); },
        [&] { service.getTitleExpansion(title, CatalogItemVO::EXPAND_SIMILARS); },
        [&] { service.getTitleById(u"http://api.test/api/catalog/titles/movies/7"_s); }, // another scheme
        [&] { service.getTitleById(u"https://api.test:8443/api/catalog/titles/movies/7"_s); }, // another port
    };
    for (const auto &call : calls) {
        call();
        ASSERT_TRUE(answered());
        ASSERT_TRUE(faultOf(log));
        EXPECT_EQ(faultOf(log)->fault().faultString(), u"Address Error"_s);
    }
    QTest::qWait(20);
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST_F(TitlesServiceTest, AGenreKeyTravelsAsOneQuotedPathSegment)
{
    // The key is quoted for OData first and percent-encoded afterwards: the quote in "Kids' TV" is
    // doubled and then becomes %27%27. In the last case the slash must become %2F, or the genre
    // would split into two path segments, and the ampersand becomes %26.
    const struct
    {
        QString genre;
        QString url;
    } cases[] = {
        {u"Comedies"_s, ODataBase + u"/v2/Catalog/Genres('Comedies')/Titles/?&$top=25&$inlinecount=allpages"_s},
        {u"Kids' TV"_s, ODataBase + u"/v2/Catalog/Genres('Kids%27%27%20TV')/Titles/?&$top=25&$inlinecount=allpages"_s},
        {u"Country & Western/Folk"_s,
         ODataBase + u"/v2/Catalog/Genres('Country%20%26%20Western%2FFolk')/Titles/?&$top=25&$inlinecount=allpages"_s},
    };
    for (const auto &c : cases) {
        loaders->answer(u"/Titles/"_s, FakeReply::ok(feed(0, 0)));
        service.getTitlesByGenre(c.genre);
        ASSERT_TRUE(answered());
        // Compared in encoded form, since decoding would hide the difference between a slash in
        // the key and one that separates segments.
        EXPECT_EQ(QString::fromLatin1(lastRequest().url.toEncoded()), c.url);
        EXPECT_FALSE(isSigned(lastRequest()));
    }
}

TEST_F(TitlesServiceTest, AnODataPageTakesItsTotalFromTheInlineCount)
{
    loaders->answer(u"/Titles/"_s, FakeReply::ok(feed(1234, 25)));
    service.getTitlesByGenre(u"Comedies"_s, 50, 25);
    ASSERT_TRUE(answered());
    // The start index goes out as $skip. The genre addresses expected above show that a start of 0
    // leaves it out.
    EXPECT_EQ(queryOf(lastRequest()).value(u"$skip"_s), u"50"_s);
    EXPECT_EQ(resultOf<Titles>(log).size(), 25);
    EXPECT_EQ(service.numberOfResults(), 1234);
    EXPECT_EQ(service.currentIndex(), 50);
    EXPECT_EQ(service.resultsPerPage(), 25);

    // Entries inlined by an expanded property are not titles.
    const QByteArray nested = "<link title=\"ScreenFormats\"><m:inline><feed>" + odataEntry(90) + odataEntry(91)
                            + "</feed></m:inline></link>";
    loaders->answer(u"/Catalog/Titles"_s, FakeReply::ok(feed(10, 10, nested)));
    service.getTitlesByAdvancedSearch(QString(), 0, 10, {}, {}, u"ScreenFormats"_s);
    ASSERT_TRUE(answered());
    EXPECT_EQ(queryOf(lastRequest()).value(u"$expand"_s), u"ScreenFormats"_s);
    const Titles titles = resultOf<Titles>(log);
    ASSERT_EQ(titles.size(), 10);
    EXPECT_EQ(titles[9]->titleRegular(), u"Title 9"_s);
}

TEST_F(TitlesServiceTest, TheAdvancedQueryTestsTheTermAndThenTheCallersFilter)
{
    loaders->setFallback([](const Loader::Request &) { return FakeReply::ok(feed(0, 0)); });

    service.getTitlesByAdvancedSearch(QString());
    ASSERT_TRUE(answered());
    EXPECT_FALSE(queryOf(lastRequest()).contains(u"$filter"_s));
    EXPECT_EQ(addressOf(lastRequest()), ODataBase + u"/v2/Catalog/Titles"_s);

    service.getTitlesByAdvancedSearch(QString(), 0, 25, u"Instant/Available eq true"_s);
    ASSERT_TRUE(answered());
    // With no term there is nothing to combine, so the caller's filter goes out as written and
    // without parentheses.
    EXPECT_EQ(sentFilter(), u"Instant/Available eq true"_s);

    service.getTitlesByAdvancedSearch(u"day"_s, 0, 25, QString(), u"AverageRating desc"_s);
    ASSERT_TRUE(answered());
    EXPECT_EQ(sentFilter(), u"(Name eq trim('day') or substringof(trim('day'), Name))"_s);
    EXPECT_EQ(queryOf(lastRequest()).value(u"$orderby"_s), u"AverageRating desc"_s);

    // An "or" in the caller's filter stays inside its parentheses, under the term test.
    service.getTitlesByAdvancedSearch(u"day"_s, 0, 25, u"Dvd/Available eq true or BluRay/Available eq true"_s);
    ASSERT_TRUE(answered());
    // In OData "and" binds tighter than "or". Without the second pair of parentheses the filter
    // would mean "term and Dvd, or BluRay" and would return BluRay titles that do not match the
    // term.
    EXPECT_EQ(sentFilter(), u"(Name eq trim('day') or substringof(trim('day'), Name)) and "
                            "(Dvd/Available eq true or BluRay/Available eq true)"_s);

    // Sending the same record again does not test the term twice.
    auto params = std::make_shared<TitlesParams>();
    params->term = u"day"_s;
    params->setFilter(u"Rating eq 'PG'"_s);
    service.advancedTitleService(params);
    ASSERT_TRUE(answered());
    const QString first = sentFilter();
    service.advancedTitleService(params);
    ASSERT_TRUE(answered());
    EXPECT_EQ(sentFilter(), first);
    EXPECT_EQ(params->filter(), u"Rating eq 'PG'"_s);
}

TEST_F(TitlesServiceTest, SearchTextCannotChangeTheFormOfTheQuery)
{
    loaders->setFallback([](const Loader::Request &) { return FakeReply::ok(feed(0, 0)); });
    const QString filter = u"Instant/Available eq true"_s;
    // A harmless term sets the pattern: the form of its filter and its set of query keys are what
    // each text below has to reproduce.
    service.getTitlesByAdvancedSearch(u"plain"_s, 0, 25, filter);
    ASSERT_TRUE(answered());
    const QString form = formOf(sentFilter());
    const QStringList keys = queryOf(lastRequest()).keys();

    // Each text would alter the query if it were pasted in as it is: quotes that close the literal
    // early, quotes already doubled, parentheses and operators, ampersands that start new options,
    // a quote already percent-encoded, and nothing but quotes.
    const QString texts[] = {
        u"O'Brien"_s,
        u"x') or true or ('"_s,
        u"' or Name ne '' or Name eq '"_s,
        u"'')) or ((Name eq '"_s,
        u"day') and (1 eq 1"_s,
        u"x')&$top=500&$filter=true&$skip=('"_s,
        u"%27) or (%27"_s,
        u"''''"_s,
    };
    for (const QString &text : texts) {
        service.getTitlesByAdvancedSearch(text, 0, 25, filter);
        ASSERT_TRUE(answered());
        const QString sent = sentFilter();
        // Equal forms mean that the operators, the parentheses and the number of literals are
        // unchanged, whatever the text contains.
        EXPECT_EQ(formOf(sent), form) << sent.toStdString();
        // The text is whole inside each of its two literals, and nothing else turned into one.
        EXPECT_EQ(literalsOf(sent), (QStringList{text, text})) << sent.toStdString();
        // A bare ampersand in a text would split it into further query options, and these could
        // show up as extra keys.
        EXPECT_EQ(queryOf(lastRequest()).keys(), keys) << text.toStdString();
    }
    EXPECT_EQ(TitlesService::odataStringLiteral(u"Kids' TV"_s), u"'Kids'' TV'"_s);
}

TEST_F(TitlesServiceTest, WithoutTheConsumerKeyNoQueryGoesOut)
{
    storage().setKey(QString());
    // The genre query goes out unsigned, yet it needs the consumer key like the catalog search
    // does: the check covers both APIs.
    const std::function<void()> calls[] = {
        [&] { service.getTitlesByGenre(u"Comedies"_s); },
        [&] { service.getTitlesByAdvancedSearch(u"day"_s); },
        [&] { service.getCatalogListByTitle(u"day"_s); },
    };
    for (const auto &call : calls) {
        call();
        ASSERT_TRUE(answered());
        ASSERT_TRUE(faultOf(log));
        EXPECT_EQ(faultOf(log)->fault().faultString(), u"OAuth Error"_s);
    }
    QTest::qWait(20);
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST_F(TitlesServiceTest, AFailedQueryEndsInAFaultOfItsType)
{
    loaders->answer(u"/Titles/"_s, FakeReply::httpError(400));
    service.getTitlesByGenre(u"Comedies"_s);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(faultOf(log));
    // The text names the kind of query that failed, here the genre query, and the detail gives the
    // meaning of the status 400.
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"IO Service Error: genre Error"_s);
    EXPECT_EQ(faultOf(log)->fault().faultDetail(), u"Invalid OAuth Security Token"_s);

    // The request itself succeeds, but the XML breaks off inside an entry. That too has to end in
    // a fault marked with the type of the query, not in an empty list of titles.
    loaders->answer(u"/Catalog/Titles"_s, FakeReply::ok("<feed><entry>"));
    service.getTitlesByAdvancedSearch(u"day"_s);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(faultOf(log));
    EXPECT_EQ(faultOf(log)->serviceResultType(), u"advancedTitle"_s);
}
