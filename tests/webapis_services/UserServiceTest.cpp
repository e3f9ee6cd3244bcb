/*
 * Exercises the user service through the fake loader: the subscriber record, title states,
 * recommendations and feeds. Each fixture test registers an answer or changes the stored user,
 * makes a call and inspects the logged events, the recorded requests and the user held in storage.
 * That stored user is shared state: the record call replaces it, while the other calls take their
 * addresses from its links. Calls that lack a user or have a link on another host must end in a
 * fault with nothing sent. A final test covers the title list of the params object alone.
 */
#include "SignedInFixture.h"

#include "webapis/events/UsersResultEvent.h"
#include "webapis/params/UserParams.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/ServiceFault.h"

using namespace Qt::StringLiterals;

namespace {

// Label and term get the same text, so these tests do not show which of the two a reader uses. The
// base must end in a slash.
QByteArray category(const QString &base, const char *scheme, const char *label)
{
    return "<category scheme=\"" + base.toUtf8() + scheme + "\" label=\"" + label + "\" term=\"" + label + "\"/>";
}

QByteArray link(const QString &href, const QString &rel)
{
    return "<link href=\"" + href.toUtf8() + "\" rel=\"" + rel.toUtf8() + "\" title=\"t\"/>";
}

// Builds the state of one title: a link naming the title, and one disc queue entry whose format
// holds the DVD category followed by the given terms. The terms decide which flags the title ends
// up with.
QByteArray titleState(int id, const QByteArray &terms)
{
    return "<title_state>" + link(SignedInFixture::titleUrl(id), u"https://api.test/schema/catalog/title"_s)
         + "<title_state_item>" + link(SignedInFixture::UserUrl + u"/queues/disc/available/"_s + QString::number(id),
                                       u"https://api.test/schema/queues.disc.item"_s)
         + "<format>" + category(u"https://api.test/api/"_s, "categories/title_formats", "DVD")
         + terms + "</format></title_state_item></title_state>";
}

class Users : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        for (const QString &type : {UserService::RECOMMENDATION_SERVICE, UserService::TITLES_STATES_SERVICE,
                                    UserService::USER_FEEDS_SERVICE})
            log.listen(service, type + u"Result"_s);
        // The user record has an event type and class of its own, unlike the services above, whose
        // results are named by adding "Result".
        log.listen(service, UsersResultEvent::USER_RESULT);
        log.listen(service, NetflixFaultEvent::FAULT);
    }

    bool waitForEvents(size_t count) { return waitFor([&] { return log.events.size() >= count; }); }

    UserService service;
    EventLog log;
};

TEST_F(Users, TheSubscriberRecordBecomesTheSharedUser)
{
    const QString schema = SchemaBase;
    // The record mixes both category bases, gives the feeds link twice and includes a link of a
    // relation the user has no field for. The recommendations link is left out.
    const QByteArray record = "<user><user_id>u1</user_id><first_name>Avery</first_name><last_name>Lind</last_name>"
        "<nickname>av</nickname><is_account_owner>true</is_account_owner><can_instant_watch>false</can_instant_watch>"
        "<can_instant_watch_on_device>true</can_instant_watch_on_device>"
        "<account_max_number_of_discs>0</account_max_number_of_discs><preferred_formats>"
        + category(RestBase, "categories/title_formats", "DVD") + category(RestBase, "categories/title_formats", "Blu-ray")
        + "</preferred_formats><preferred_formats>" + category(CategoryBase2, "categories/title_formats", "instant")
        + "</preferred_formats>" + category(RestBase, "categories/maturity_level", "80")
        + category(CategoryBase2, "categories/languages", "fr") + category(RestBase, "categories/languages", "en")
        + link(UserUrl + u"/queues"_s, schema + u"queues"_s) + link(UserUrl + u"/ratings"_s, schema + u"ratings"_s)
        + link(UserUrl + u"/at_home"_s, schema + u"at_home"_s) + link(u"https://api.test/other"_s, schema + u"other"_s)
        + link(UserUrl + u"/feeds2"_s, schema + u"feeds"_s) + link(UserUrl + u"/feeds"_s, schema + u"feeds"_s) + "</user>";
    // This replaces no link yet: the address of the record is built from the user id, and the
    // links come back in the answer.
    loaders->answer(u"/users/u1"_s, FakeReply::ok(record));
    service.getUserInfo();
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(addressOf(loaders->requests().first()), UserUrl);

    const auto *event = log.last<UsersResultEvent>();
    ASSERT_TRUE(event && event->user());
    const NetflixUser &user = *event->user();
    // Compares pointers: storage must hold the very object the event carries, not an equal copy,
    // so that all holders see the same user.
    EXPECT_EQ(storage().user(), event->user());
    EXPECT_EQ(user.userId, u"u1"_s);
    EXPECT_EQ(user.firstName, u"Avery"_s);
    EXPECT_EQ(user.nickName, u"av"_s);
    EXPECT_TRUE(user.isAccountOwner);
    EXPECT_FALSE(user.canInstantWatch);
    EXPECT_TRUE(user.canInstantWatchOnDevice);
    // No disc plan: no disc rights, though the formats stay listed; the second base is passed over.
    EXPECT_EQ(user.preferredFormats, (QStringList{u"DVD"_s, u"Blu-ray"_s}));
    EXPECT_FALSE(user.canDvdWatch);
    EXPECT_FALSE(user.canBlurayWatch);
    EXPECT_EQ(user.maxMaturityLevel, u"80"_s);
    EXPECT_EQ(user.preferredLanguages, QStringList{u"en"_s});
    EXPECT_EQ(user.queuesLink, UserUrl + u"/queues"_s);
    EXPECT_EQ(user.ratingsLink, UserUrl + u"/ratings"_s);
    EXPECT_EQ(user.feedsLink, UserUrl + u"/feeds"_s); // the later link wins
    // A link the record does not mention stays empty, even though the user stored before this call
    // had one.
    EXPECT_TRUE(user.recommendationsLink.isEmpty());

    // A record that lacks nearly everything still makes a user; a failed call keeps the one held.
    loaders->answer(u"/users/u1"_s, FakeReply::ok("<user><account_max_number_of_discs>x</account_max_number_of_discs></user>"));
    service.getUserInfo();
    ASSERT_TRUE(waitForEvents(2));
    // Keeps its own hold on this user so that the check after the failed call can tell whether
    // storage still has the same object.
    const std::shared_ptr<NetflixUser> bare = storage().user();
    // The text "x" is no number and reads as 0.
    EXPECT_EQ(bare->accountMaxNumberOfDiscs, 0);
    // Without any language in the record the optional stays unset, which differs from a list that
    // is present but empty.
    EXPECT_FALSE(bare->preferredLanguages.has_value());
    EXPECT_TRUE(bare->preferredFormats.isEmpty());
    loaders->answer(u"/users/u1"_s, FakeReply::httpError(500));
    service.getUserInfo();
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_EQ(faultOf(log)->serviceResultType(), u"userInfo"_s);
    EXPECT_EQ(storage().user(), bare);
}

TEST_F(Users, TitleStatesLandOnTheirOwnTitles)
{
    // The id names a list entry and netflixId the title, so the request and the matching must go
    // by netflixId.
    auto byRecord = std::make_shared<CatalogItemVO>();
    byRecord->id() = u"entry-1"_s;
    byRecord->netflixId() = titleUrl(1);
    // This item has no netflixId, so its id serves as the title's address.
    auto byId = std::make_shared<CatalogItemVO>();
    byId->id() = titleUrl(3);
    // Reordered, and title 2 left out.
    loaders->answer(u"/title_states"_s,
                    FakeReply::ok("<title_states>" + titleState(3, category(RestBase, "categories/title_states", "At Home"))
                                  + titleState(1, category(RestBase, "categories/title_states", "In Queue")) + "</title_states>"));
    // Items and plain addresses can be mixed in one list; its order fixes the order of the states
    // in the result.
    service.getTitlesStates({byRecord, titleUrl(2), byId});
    ASSERT_TRUE(waitForEvents(1));

    const QVariantMap wire = sentOf(loaders->requests().first());
    EXPECT_EQ(wire.value(u"title_refs"_s), QString(titleUrl(1) + u',' + titleUrl(2) + u',' + titleUrl(3)));
    // The page size follows the number of titles asked for, so one page can hold all the states.
    EXPECT_EQ(wire.value(u"max_results"_s), u"3"_s);

    const auto states = resultOf<QList<std::shared_ptr<TitleStateVO>>>(log);
    // The answer holds two states, in the order 3, 1, yet the result has three places: states[i]
    // belongs to the i-th title asked for. Callers can therefore pair the lists by index.
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0]->url, titleUrl(1));
    EXPECT_TRUE(states[0]->isInDiscQueue);
    EXPECT_FALSE(states[0]->isAtHome);
    // Title 2 got no state. Its place is filled with a blank object, not a null pointer, so its
    // fields can be read; the list of formats inside it is null.
    EXPECT_TRUE(states[1]->url.isEmpty());
    EXPECT_FALSE(states[1]->titleStates);
    EXPECT_FALSE(states[1]->isInDiscQueue || states[1]->isAtHome || states[1]->addToDisc);
    EXPECT_EQ(states[2]->url, titleUrl(3));
    EXPECT_TRUE(states[2]->isAtHome);
}

TEST_F(Users, RecommendationsAndFeedsAreReadFromTheSubscribersLinks)
{
    loaders->answer(u"/recommendations"_s,
                    FakeReply::ok("<recommendations><number_of_results>120</number_of_results><start_index>25</start_index>"
                                  "<results_per_page>25</results_per_page><recommendation><id>" + UserUrl.toUtf8()
                                  + "/recommendations/4</id>" + titleLink(4, u"Four"_s) + "</recommendation></recommendations>"));
    service.getRecommendedTitles(25, 25, u"@title"_s);
    ASSERT_TRUE(waitForEvents(1));
    const QVariantMap wire = sentOf(loaders->requests().first());
    EXPECT_EQ(wire.value(u"start_index"_s), u"25"_s);
    EXPECT_EQ(wire.value(u"expand"_s), u"@title"_s);
    const auto titles = resultOf<QList<std::shared_ptr<CatalogItemVO>>>(log);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0]->netflixId(), titleUrl(4));
    EXPECT_EQ(titles[0]->titleShort(), u"Four"_s);
    // The total comes from the answer's own count, not from the one item on this page.
    EXPECT_EQ(service.numberOfResults(), 120);
    // The index likewise reflects the start_index of the answer, here 25.
    EXPECT_EQ(service.currentIndex(), 25);

    // Feed links may lie on another host, as they are handed on as data; the address check
    // concerns where the request itself goes.
    loaders->answer(u"/feeds"_s, FakeReply::ok("<feeds>" + link(u"https://rss.test/Top100RSS"_s, u"r1"_s)
                                               + link(u"https://rss.test/NewReleasesRSS"_s, u"r2"_s) + "</feeds>"));
    service.getUserFeeds();
    ASSERT_TRUE(waitForEvents(2));
    const auto links = resultOf<QList<std::shared_ptr<LinkItemVO>>>(log);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[1]->url, u"https://rss.test/NewReleasesRSS"_s);
}

TEST_F(Users, PerUserCallsNeedTheSubscriberAndItsLinksOnTheServiceHost)
{
    storage().setUser(nullptr);
    service.getRecommendedTitles();
    service.getTitlesStates({titleUrl(1)});
    service.getUserFeeds();
    // All three faults are raised within the calls, before any event loop runs.
    ASSERT_EQ(log.events.size(), 3u);
    QStringList types;
    for (const auto &event : log.events) {
        const auto *fault = dynamic_cast<const NetflixFaultEvent *>(event.get());
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->fault().faultString(), u"User Error"_s);
        types.append(fault->serviceResultType());
    }
    // Each fault names the service that was called, and they arrive in the order of the calls.
    EXPECT_EQ(types, (QStringList{u"recommendation"_s, u"titleStates"_s, u"userFeeds"_s}));

    auto elsewhere = subscriber();
    elsewhere->titleStatesLink = u"https://collector.example/title_states"_s;
    storage().setUser(elsewhere);
    service.getTitlesStates({titleUrl(1)});
    ASSERT_EQ(log.events.size(), 4u);
    EXPECT_EQ(faultOf(log)->fault().faultString(), u"Address Error"_s);
    // Lets anything still pending run first, so that an empty request list means nothing was going
    // to be sent.
    settle();
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST(UserParamsTest, TitleRefsNameEachTitleOnce)
{
    UserParams params;
    // With no titles the parameter is left out altogether instead of being sent empty.
    EXPECT_FALSE(params.toObject().contains(u"title_refs"_s));
    auto noTitle = std::make_shared<CatalogItemVO>();
    noTitle->id() = u"B"_s;
    auto titled = std::make_shared<CatalogItemVO>();
    titled->id() = u"entry"_s;
    titled->netflixId() = u"A"_s;
    // Five entries give three references: the first item its netflixId A, the second its id B for
    // want of a netflixId, the text C as it is. The empty string and the null item are skipped and
    // leave no stray comma.
    params.titleRefs = {titled, noTitle, u"C"_s, QString(), std::shared_ptr<CatalogItemVO>()};
    EXPECT_EQ(params.toObject().value(u"title_refs"_s), u"A,B,C"_s);
    // The form body of a POST must carry the same list as the query of a GET.
    EXPECT_EQ(params.toPostObject().value(u"title_refs"_s), u"A,B,C"_s);
}

} // namespace
