/*
 * Drives a people service against canned HTTP answers and checks both ends of each call: the
 * request that went out and the event that came back. A test queues an answer on the loaders,
 * calls the service, waits in answered() until the log holds an event, and then reads the request,
 * the typed result or the fault. Service and log are members of the test class, so GoogleTest
 * builds them anew for each test. Within one test they keep their state, so a test with several
 * calls clears the log in between.
 */
#include "CatalogFixture.h"

#include "webapis/params/PeopleParams.h"
#include "webapis/services/PeopleService.h"

using namespace Qt::StringLiterals;

namespace {

using People = QList<std::shared_ptr<PersonVO>>;
using Titles = QList<std::shared_ptr<CatalogItemVO>>;

const QString kPerson = u"https://api.test/api/catalog/people/41"_s;

// Carries one link of each kind that is read differently: the first two end up in filmography and
// webPage, which leaves only "other" to be counted in links.
QByteArray person(int id, const QByteArray &name)
{
    const QByteArray url = "https://api.test/api/catalog/people/" + QByteArray::number(id);
    return "<person><id>" + url + "</id><name>" + name + "</name><bio>b</bio><link href=\"" + url
           + "/filmography\" rel=\"r\" title=\"filmography\"/><link href=\"w\" rel=\"r\" title=\"web page\"/>"
             "<link href=\"o\" rel=\"r\" title=\"other\"/></person>";
}

class PeopleServiceTest : public CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        // Only these types reach the log, so an event of another type would leave answered()
        // waiting.
        for (const QString &type : {NetflixResultEvent::PEOPLE_RESULT, NetflixResultEvent::PERSON_RESULT,
                                    NetflixResultEvent::FILMOGRAPHY_RESULT, NetflixFaultEvent::FAULT})
            log.listen(service, type);
    }
    // Any event in the log satisfies this, even one left by an earlier call. Clear log.events
    // before a second call in the same test.
    bool answered() { return waitFor([this] { return !log.events.empty(); }); }

    PeopleService service;
    EventLog log;
};

} // namespace

TEST_F(PeopleServiceTest, SearchesPeopleWithVersionOneAndNoSubscriber)
{
    // One person stands directly under people and the other inside a group, so persons must be
    // found at both depths. The total of 52 differs from the two persons given, so it can only
    // come from number_of_results.
    loaders->answer(u"/catalog/people"_s,
                    FakeReply::ok("<people><number_of_results>52</number_of_results><start_index>25</start_index>"
                                  "<results_per_page>2</results_per_page>" + person(1, "Ann Lee") + "<group>"
                                  + person(2, "Bo Lee") + "</group></people>"));
    service.getPeopleByName(u"Lee & Søn"_s, 25, 2);
    ASSERT_TRUE(answered());

    ASSERT_EQ(loaders->requests().size(), 1);
    const Loader::Request &sent = loaders->requests().first();
    EXPECT_EQ(addressOf(sent), RestBase + u"catalog/people"_s);
    const QVariantMap query = queryOf(sent);
    EXPECT_EQ(query.value(u"v"_s), u"1.0"_s);
    // The ampersand must travel encoded: a bare one would end the term after "Lee ".
    EXPECT_EQ(query.value(u"term"_s), u"Lee & Søn"_s);
    EXPECT_EQ(query.value(u"start_index"_s), u"25"_s);
    EXPECT_EQ(query.value(u"max_results"_s), u"2"_s);
    EXPECT_TRUE(isSigned(sent));

    const People people = resultOf<People>(log);
    ASSERT_EQ(people.size(), 2);
    EXPECT_EQ(people[1]->name, u"Bo Lee"_s);
    ASSERT_TRUE(people[0]->filmography && people[0]->webPage);
    EXPECT_EQ(people[0]->links->size(), 1);
    EXPECT_EQ(service.numberOfResults(), 52);
    EXPECT_EQ(service.currentIndex(), 25);
    EXPECT_EQ(service.resultsPerPage(), 2);
}

TEST_F(PeopleServiceTest, AnEmptyTermSendsNoTerm)
{
    loaders->answer(u"/catalog/people"_s, FakeReply::ok("<people/>"));
    service.getPeopleByName(QString());
    ASSERT_TRUE(answered());
    // The key itself must be missing; a term sent with an empty value would fail here.
    EXPECT_FALSE(queryOf(loaders->requests().first()).contains(u"term"_s));
    EXPECT_TRUE(resultOf<People>(log).isEmpty());
}

TEST_F(PeopleServiceTest, WithoutTheConsumerKeyNothingIsSent)
{
    storage().setKey(QString());
    service.getPeopleByName(u"Lee"_s);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(faultOf(log));
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"OAuth Error"_s);
    EXPECT_EQ(faultOf(log)->serviceResultType(), u"people"_s);
    // The fault is already in. The pause gives a request that starts late the time to show up
    // before the list is expected to be empty.
    QTest::qWait(20);
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST_F(PeopleServiceTest, AFilmographyComesWholeInOneRequest)
{
    loaders->answer(u"/people/41/filmography"_s,
                    FakeReply::ok("<filmography><number_of_results>2</number_of_results><filmography_item><id>f1</id>"
                                  "</filmography_item><filmography_item><id>f2</id></filmography_item></filmography>"));
    auto who = std::make_shared<PersonVO>();
    who->id = kPerson;
    service.getFilmographyByPerson(who, u"@filmography_item,@box_art"_s);
    ASSERT_TRUE(answered());

    const Loader::Request &sent = loaders->requests().first();
    EXPECT_EQ(addressOf(sent), kPerson + u"/filmography"_s);
    const QVariantMap query = queryOf(sent);
    // The API's most: a person with more than one page of titles gets them all, and the right total.
    EXPECT_EQ(query.value(u"max_results"_s), u"500"_s);
    EXPECT_EQ(query.value(u"start_index"_s), u"0"_s);
    EXPECT_EQ(query.value(u"v"_s), u"2.0"_s);
    EXPECT_EQ(query.value(u"expand"_s), u"@filmography_item,@box_art"_s);
    EXPECT_FALSE(query.contains(u"term"_s));
    const Titles titles = resultOf<Titles>(log);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[1]->id(), u"f2"_s);

    // Without this the first answer would satisfy answered() at once, and the second call would
    // not be waited for.
    log.events.clear();
    loaders->answer(u"/people/41/filmography"_s, FakeReply::ok("<filmography/>"));
    service.getFilmographyByPersonId(kPerson);
    ASSERT_TRUE(answered());
    // Tells an empty filmography from a fault, which an empty list alone would not do.
    ASSERT_TRUE(log.last<NetflixResultEvent>());
    EXPECT_TRUE(resultOf<Titles>(log).isEmpty());
}

TEST_F(PeopleServiceTest, APersonIsReadFromTheAnswersRootAtNetflixIdFirst)
{
    loaders->answer(u"/people/41"_s, FakeReply::ok(person(41, "Cy")));
    // The record holds three rival inputs. The address ending in 41 must win over personID with
    // its 99, and the term must not go out at all.
    auto params = std::make_shared<PeopleParams>();
    params->setNetflixId(kPerson);
    params->personID = u"https://api.test/api/catalog/people/99"_s;
    params->term = u"ignored"_s;
    service.personService(params);
    ASSERT_TRUE(answered());
    EXPECT_EQ(addressOf(loaders->requests().first()), kPerson);
    EXPECT_FALSE(queryOf(loaders->requests().first()).contains(u"term"_s));
    const People people = resultOf<People>(log);
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people[0]->name, u"Cy"_s);
}

TEST_F(PeopleServiceTest, PersonAddressesOffTheApiHostAreNotSigned)
{
    const QString elsewhere = u"https://evil.test/api/catalog/people/41"_s;
    const std::function<void()> calls[] = {
        [&] { service.getPersonByPersonId(elsewhere); },
        [&] { service.getFilmographyByNetflixId(elsewhere); },
        [&] { service.getFilmographyByPersonId(u"https://api.test.evil.test/people/41"_s); },
        [&] { service.getFilmographyByPersonId(u"https://api.test@evil.test/people/41"_s); },
    };
    for (const auto &call : calls) {
        log.events.clear();
        call();
        ASSERT_TRUE(answered());
        ASSERT_TRUE(faultOf(log));
        EXPECT_EQ(faultOf(log)->fault().faultString(), u"Address Error"_s);
    }
    QTest::qWait(20);
    EXPECT_TRUE(loaders->requests().isEmpty());
}
