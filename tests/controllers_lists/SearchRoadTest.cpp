/*
 * Sends title and people searches through the wiring that ListRoad sets up and checks the query,
 * the rows and the failure events. A test sets a term on a search model, calls getModelData with
 * or without a start index, and waits for loading() to drop before it reads the recorded request
 * or the list. The title search also depends on the format switches in the user settings, which
 * decide the version and the filter it sends.
 */
#include "controllers_lists/ListRoadFixture.h"

#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/CatalogModel.h"
#include "models/PersonModel.h"
#include "models/UserModel.h"
#include "webapis/vo/PersonVO.h"

using namespace Qt::StringLiterals;

namespace {

// The searches through the application's own wiring over a fake network.
class SearchRoad : public ListRoad
{
protected:
    // Holds the format switches that the title search reads when it builds its query.
    UserModel &settings() { return injector().get<UserModel>(); }
};

// Mixes the query's own separators with quotes, spaces and accented letters, so that a slip in
// escaping changes the term.
const QString Hostile = u"Brenna & Cato's \"Última\" = 50% Café"_s;

// One title, as the version asked for writes it.
QByteArray titlesPage(int total, int start, const QString &version = QStringLiteral("2.0"))
{
    const QByteArray id = SignedInFixture::titleUrl(7).toUtf8();
    // Version 2.0 carries the title in a link inside catalog_item, while 1.0 carries it in the
    // attributes of a title element inside catalog_title. The reply must match the version asked
    // for to be read as a row.
    const QByteArray entry = version == u"2.0"_s
            ? QByteArray("<catalog_item><id>" + id + "</id>" + SignedInFixture::titleLink(7, u"Seven"_s)
                         + "</catalog_item>")
            : QByteArray("<catalog_title><id>" + id + "</id><title short=\"Seven\" regular=\"Seven\"/></catalog_title>");
    return "<catalog_titles><number_of_results>" + QByteArray::number(total) + "</number_of_results><start_index>"
         + QByteArray::number(start) + "</start_index><results_per_page>25</results_per_page>" + entry
         + "</catalog_titles>";
}

// All three switches on ask for version 1.0 with all three formats in the filter. The other
// combinations here stay with 2.0, and with no switch on the filter is empty.
TEST_F(SearchRoad, TheFormatSwitchesPickTheVersionAndTheFilter)
{
    // A filter is a list of full format addresses parted by commas, in the order instant, DVD,
    // Blu-ray whichever of them are on.
    const QString formats = RestBase + u"categories/title_formats/"_s;
    const struct
    {
        bool instant, dvd, bluray;
        QString version, filter;
    } cases[] = {
            {false, false, false, u"2.0"_s, {}},
            {true, true, true, u"1.0"_s,
             formats + u"instant,"_s + formats + u"DVD,"_s + formats + u"Blu-ray"_s},
            {true, false, true, u"2.0"_s, formats + u"instant,"_s + formats + u"Blu-ray"_s},
            {false, true, false, u"2.0"_s, formats + u"DVD"_s},
    };
    CatalogModel &model = injector().get<CatalogModel>();
    model.setTerm(u"Lantern"_s);
    // The model and the settings carry over from pass to pass, so each pass sets all three
    // switches again.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        settings().setIncludeInstant(c.instant);
        settings().setIncludeDvd(c.dvd);
        settings().setIncludeBluray(c.bluray);
        // Leaves just this pass's request to be counted and read below.
        loaders->clear();
        loaders->answer(u"/catalog/titles"_s, FakeReply::ok(titlesPage(40, 25, c.version)));
        // The term stays the same between passes, and each call must still send a new request with
        // the current switches.
        model.getModelData(25);
        ASSERT_TRUE(waitFor([&] { return !model.loading(); }));

        ASSERT_EQ(loaders->requests().size(), 1);
        EXPECT_EQ(addressOf(loaders->requests()[0]), RestBase + u"catalog/titles"_s);
        const QVariantMap query = sentOf(loaders->requests()[0]);
        EXPECT_EQ(query.value(u"v"_s), c.version);
        // Read as text, a missing parameter and an empty one look the same, so the case without
        // formats accepts either.
        EXPECT_EQ(query.value(u"filters"_s).toString(), c.filter);
        EXPECT_EQ(query.value(u"term"_s), u"Lantern"_s);
        EXPECT_EQ(query.value(u"start_index"_s), u"25"_s);
        EXPECT_EQ(query.value(u"max_results"_s), u"25"_s);
        // The name twice: once asked for, once as the first of the list expansions.
        EXPECT_TRUE(query.value(u"expand"_s).toString().startsWith(c.version == u"1.0"_s ? u"title,title,"_s
                                                                                         : u"@title,@title,"_s));
        ASSERT_TRUE(model.list());
        // One row arrives for both versions, so both reply shapes are understood.
        EXPECT_EQ(model.list()->size(), 1);
        EXPECT_EQ(model.total(), 40);
        EXPECT_EQ(model.index(), 25);
    }
}

// "&", "=" and "%" would cut or bend the query, quotes and letters outside ASCII would change it:
// each search sends the term as its one value, exactly as typed.
TEST_F(SearchRoad, AnAwkwardTermTravelsWhole)
{
    // Both searches run before the checks, and nothing is cleared between them, so the title
    // request is sent[0] and the people request sent[1].
    CatalogModel &titles = injector().get<CatalogModel>();
    loaders->answer(u"/catalog/titles"_s, FakeReply::ok(titlesPage(1, 0)));
    titles.setTerm(Hostile);
    titles.getModelData();
    ASSERT_TRUE(waitFor([&] { return !titles.loading(); }));

    PersonModel &people = injector().get<PersonModel>();
    loaders->answer(u"/catalog/people"_s, FakeReply::ok("<people><number_of_results>0</number_of_results></people>"));
    people.setTerm(Hostile);
    people.getModelData();
    ASSERT_TRUE(waitFor([&] { return !people.loading(); }));

    const QList<Loader::Request> sent = loaders->requests();
    ASSERT_EQ(sent.size(), 2);
    for (const Loader::Request &request : sent) {
        SCOPED_TRACE(addressOf(request).toStdString());
        const QVariantMap query = sentOf(request);
        // The decoded value must equal the typed term, which fails if the term is escaped twice or
        // not at all.
        EXPECT_EQ(query.value(u"term"_s).toString(), Hostile);
        EXPECT_FALSE(query.contains(u" 50% Café"_s)) << "no piece of the term became a parameter";
        EXPECT_FALSE(request.url.query(QUrl::FullyEncoded).contains(u"Café"_s));
    }
    EXPECT_EQ(sentOf(sent[1]).value(u"v"_s), u"1.0"_s) << "the people search is a version 1 call";
}

TEST_F(SearchRoad, ThePeopleSearchPagesPersonsAndLeavesTracingToTheConfiguration)
{
    // Set before the search so that the check at the end can show that the search left it alone.
    storage().setEnableTraceStatements(false);
    PersonModel &model = injector().get<PersonModel>();
    // The name is escaped as XML must be: "Ilse &amp; Ivo" in the reply becomes "Ilse & Ivo" in
    // the row.
    loaders->answer(u"/catalog/people"_s,
                    FakeReply::ok("<people><number_of_results>40</number_of_results><start_index>15</start_index>"
                                  "<results_per_page>25</results_per_page><person><id>"
                                  + RestBase.toUtf8() + "catalog/people/9</id><name>Ilse &amp; Ivo</name></person>"
                                  "</people>"));
    model.setTerm(u"Ilse"_s);
    model.getModelData(15);
    ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
    ASSERT_TRUE(model.list());
    ASSERT_EQ(model.list()->size(), 1);
    // Rows of this list are PersonVO pointers and not catalog items, so they must be read as that
    // type.
    const auto person = model.list()->first().value<std::shared_ptr<PersonVO>>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->name, u"Ilse & Ivo"_s);
    EXPECT_EQ(model.total(), 40);
    EXPECT_EQ(model.index(), 15);
    EXPECT_EQ(sentOf(loaders->requests()[0]).value(u"max_results"_s), u"25"_s);
    EXPECT_FALSE(storage().enableTraceStatements()) << "a search never switches the trace on";
}

TEST_F(SearchRoad, AFailedSearchIsTrackedReportedAndEndsLoading)
{
    const struct
    {
        const char *name;
        // Both models are handled through their common base, which offers the term as well as the
        // loading calls.
        std::function<SearchListModelBase &(Injector &)> model;
        QString path, errorType;
    } cases[] = {
            {"titles", [](Injector &i) -> SearchListModelBase & { return i.get<CatalogModel>(); },
             u"/catalog/titles"_s, SystemErrorEvent::SEARCH_ERROR},
            {"people", [](Injector &i) -> SearchListModelBase & { return i.get<PersonModel>(); },
             u"/catalog/people"_s, SystemErrorEvent::PEOPLE_ERROR},
    };
    // Nothing is cleared between passes, as the two paths differ and no requests are counted here.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EventLog heard;
        heard.listen(bus(), TrackEvent::EVENT);
        heard.listen(bus(), c.errorType);
        loaders->answer(c.path, FakeReply::httpError(500));
        SearchListModelBase &model = c.model(injector());
        model.setTerm(u"Lantern"_s);
        model.getModelData();
        ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
        // Tracking comes first and the search's own error second, once each, which also makes both
        // entries present for the casts below.
        ASSERT_EQ(heard.types(), (QStringList{TrackEvent::EVENT, c.errorType}));
        const auto *track = dynamic_cast<const TrackEvent *>(heard.events[0].get());
        EXPECT_EQ(track->category(), u"Fault"_s);
        EXPECT_EQ(track->action(), c.errorType);
        EXPECT_FALSE(dynamic_cast<const SystemErrorEvent *>(heard.events[1].get())->details().isEmpty());
        EXPECT_FALSE(model.list()) << "the next showing of the screen asks again";
        // A failed search does not count as loaded, so the model still reports that it needs data.
        EXPECT_TRUE(model.dataNeedsRefresh());
        // The log goes out of scope with this pass and must not stay registered on the
        // longer-lived bus.
        bus().removeAllEventListeners(&heard);
    }
}

} // namespace
