/*
 * Drives the selected-title and filmography models against canned XML replies and checks what they
 * hold, what they request and which events they send. A test registers its answers with the fake
 * loaders, starts a load, lets the event loop run until loading ends or a delay has passed, then
 * reads the model, the recorded requests and the event log. Answers have to be registered before
 * the call that sends the request. Reply delays fix the order of arrival, so the waits between
 * checks are chosen to fall between two of them.
 */
#include "webapis_services/SignedInFixture.h"

#include "app/VandryContext.h"
#include "events/ModelUpdateEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "models/FilmographyModel.h"
#include "models/SelectedTitleModel.h"
#include "models/UserModel.h"
#include "platform/Clock.h"
#include "services/FilmographyService.h"
#include "webapis/vo/PersonVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/TitleStateVO.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString ApiBase = u"https://api.test/api/"_s;

// Without a rating the user_rating element is left out altogether, not sent empty. ratingsItem(7,
// "4") gives an id ending in /ratings/title/7, a user rating of 4 and a link to title 7; the
// predicted rating is 3.5 either way.
QByteArray ratingsItem(int title, const char *rating = nullptr)
{
    return "<ratings_item><id>" + SignedInFixture::UserUrl.toUtf8() + "/ratings/title/" + QByteArray::number(title)
         + "</id>" + (rating ? "<user_rating>" + QByteArray(rating) + "</user_rating>" : QByteArray())
         + "<predicted_rating>3.5</predicted_rating>" + SignedInFixture::titleLink(title, u"T"_s) + "</ratings_item>";
}

// The count is a constant 1, also around two items or none, so no test here can draw anything from
// it.
QByteArray ratings(const QByteArray &items)
{
    return "<ratings><number_of_results>1</number_of_results>" + items + "</ratings>";
}

// One title state; In Queue says the title is in the disc queue.
QByteArray titleStates(int title, bool inQueue)
{
    // Label and term change together: titleStates(1, true) carries "In Queue" in both,
    // titleStates(2, false) carries "Add". The tests read this back as isInDiscQueue.
    const QByteArray category = "<category scheme=\"" + ApiBase.toUtf8()
                              + "categories/title_states\" label=\"" + (inQueue ? "In Queue" : "Add") + "\" term=\""
                              + (inQueue ? "In Queue" : "Add") + "\"/>";
    return "<title_states><title_state><link href=\"" + SignedInFixture::titleUrl(title).toUtf8()
         + "\" rel=\"https://api.test/schema/catalog/title\" title=\"t\"/><title_state_item><link href=\""
         + SignedInFixture::UserUrl.toUtf8() + "/queues/disc/available/" + QByteArray::number(title)
         + "\" rel=\"https://api.test/schema/queues.disc.item\" title=\"t\"/><format><category scheme=\""
         + ApiBase.toUtf8() + "categories/title_formats\" label=\"DVD\" term=\"DVD\"/>" + category
         + "</format></title_state_item></title_state></title_states>";
}

// Takes the reply by value, so only the copy handed back carries the delay.
FakeReply later(FakeReply reply, int ms)
{
    reply.delayMs = ms;
    return reply;
}

// The selected title's requests through the application's own wiring over a fake network that
// answers when the test says, in any order.
class TitleRoad : public SignedInFixture
{
protected:
    // Runs once before the first fixture object, and so before any context, is built. From then on
    // QStandardPaths gives test locations instead of the user's own.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override
    {
        SignedInFixture::SetUp();
        context.start();
        // Values stored by an earlier test must not show up here; the filmography test, for one,
        // expects no last person until an answer has been kept.
        injector().get<KeyValueStore>().clear();
        // Only these three types are recorded, so an empty log says nothing about other events.
        for (const QString &type : {SystemErrorEvent::CATALOG_ITEM_ERROR, SystemErrorEvent::FILMOGRAPHY_ERROR,
                                    ModelUpdateEvent::FILMOGRAPHY_MODEL_CHANGE})
            log.listen(bus(), type);
    }

    Injector &injector() { return context.injector(); }
    EventDispatcher &bus() { return context.eventDispatcher(); }
    SelectedTitleModel &model() { return injector().get<SelectedTitleModel>(); }

    // A plain CatalogItemVO, as a list would hand over. A cast of the model's item to
    // RatingsItemVO therefore succeeds only once the details have replaced this row.
    static std::shared_ptr<CatalogItemVO> row(int title)
    {
        auto item = std::make_shared<CatalogItemVO>();
        item->netflixId() = titleUrl(title);
        item->titleShort() = item->titleRegular() = u"Row %1"_s.arg(title);
        return item;
    }
    // getModelData() takes no title and works on the current selection, so the selection has to
    // come first.
    void open(int title)
    {
        model().setSelectedTitle(row(title));
        model().getModelData();
    }
    // Gives false when the wait runs out. Call it after the load has started, as an idle model
    // counts as settled at once.
    bool settled() { return waitFor([&] { return !model().loading(); }); }

    // Declared before the log, so the log is destroyed first, while the context whose bus it
    // listens on still exists.
    VandryContext context{nullptr, false};
    EventLog log;
};

// Title 7 is asked for in each case, and an entry for title 8 plays the answer about something
// else. With title 7 second, a model that simply took the first entry would end up holding 8.
TEST_F(TitleRoad, TheDetailsAreTheEntryOfTheTitleAskedForElseTheLoadEndsWithAMessage)
{
    struct Case
    {
        const char *name;
        QByteArray answer;
        bool held;
    };
    const Case cases[] = {
            {"asked title first", ratings(ratingsItem(7, "4") + ratingsItem(8)), true},
            {"asked title second", ratings(ratingsItem(8) + ratingsItem(7, "4")), true},
            {"another title only", ratings(ratingsItem(8, "2")), false},
            {"no entry", ratings({}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and events of the previous case would spoil this one: value(0) must be this
        // case's request, and the failing cases expect no state request at all and exactly one
        // error.
        loaders->clear();
        log.events.clear();
        loaders->answer(u"/ratings/title"_s, FakeReply::ok(c.answer));
        loaders->answer(u"/title_states"_s, FakeReply::ok(titleStates(7, false)));
        open(7);
        ASSERT_TRUE(settled());
        const QVariantMap sent = sentOf(loaders->requestsTo(u"/ratings/title"_s).value(0));
        EXPECT_EQ(sent.value(u"title_refs"_s), titleUrl(7));
        EXPECT_TRUE(sent.value(u"expand"_s).toString().startsWith(u"@ratings_item,"_s));
        if (c.held) {
            const auto held = std::dynamic_pointer_cast<RatingsItemVO>(model().catalogItem());
            ASSERT_TRUE(held);
            EXPECT_EQ(held->netflixId(), titleUrl(7));
            EXPECT_EQ(held->userRating(), 4);
            EXPECT_TRUE(held->titleState()) << "the state follows the details";
            EXPECT_TRUE(log.types().isEmpty());
        } else {
            // The row set by open() does not survive the failure: the model ends with no item, one
            // error and no request for a state.
            EXPECT_FALSE(model().catalogItem());
            EXPECT_EQ(log.types(), QStringList{SystemErrorEvent::CATALOG_ITEM_ERROR});
            EXPECT_TRUE(loaders->requestsTo(u"/title_states"_s).isEmpty());
        }
    }
}

// Title 1 is A and title 2 is B. A's state says "In Queue" and B's says "Add", so the final
// isInDiscQueue tells whose state was kept.
TEST_F(TitleRoad, AnswersForATitleNoLongerHeldAreDroppedAndNeverEndTheNewTitlesCount)
{
    // A's state is on its way while B opens; B's details come later still.
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(1))));
    loaders->answer(u"/title_states"_s, later(FakeReply::ok(titleStates(1, true)), 150));
    open(1);
    // A's details must have arrived and its state request be out before B opens, or there would be
    // no late state to drop.
    ASSERT_TRUE(waitFor([&] { return loaders->requestsTo(u"/title_states"_s).size() == 1; }));
    // A's similars too, on their own client object.
    loaders->answer(u"/movies/1/similars"_s,
                    later(FakeReply::ok("<similars><number_of_results>1</number_of_results><similars_item>"
                                        + titleLink(5, u"S"_s) + "</similars_item></similars>"),
                          150));
    model().getSimilars();

    // B's details take 400 ms and its state another 100 ms after that, while A's two answers are
    // due at about 150 ms.
    loaders->answer(u"/ratings/title"_s, later(FakeReply::ok(ratings(ratingsItem(2))), 400));
    loaders->answer(u"/title_states"_s, later(FakeReply::ok(titleStates(2, false)), 100));
    open(2);
    // At 250 ms A's answers have come in and B's details have not. Had A's been counted for B,
    // loading could already have ended here.
    QTest::qWait(250);
    EXPECT_TRUE(model().loading()) << "A's answers are not B's";
    EXPECT_FALSE(model().catalogItem()->titleState()) << "A's state is not put on B";
    EXPECT_FALSE(model().similars());

    ASSERT_TRUE(settled());
    EXPECT_EQ(model().catalogItem()->netflixId(), titleUrl(2));
    ASSERT_TRUE(model().catalogItem()->titleState());
    EXPECT_FALSE(model().catalogItem()->titleState()->isInDiscQueue);
    EXPECT_TRUE(log.types().isEmpty());
}

TEST_F(TitleRoad, ARequestCancelledByTheNextOnItsClientObjectLeavesNothingCounted)
{
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(3))));
    loaders->answer(u"/title_states"_s, FakeReply::ok(titleStates(3, false)));
    open(3);
    ASSERT_TRUE(settled());

    // Two readings of the state: the second cancels the first, which never answers.
    loaders->clear();
    // Both answers say "In Queue" while the title was loaded with "Add", so the flag checked at
    // the end can only come from a new reading. The clear just before makes the later count of two
    // cover these readings alone.
    loaders->answer(u"/title_states"_s, later(FakeReply::ok(titleStates(3, true)), 100));
    loaders->answer(u"/title_states"_s, later(FakeReply::ok(titleStates(3, true)), 100));
    model().updateTitleState();
    model().updateTitleState();
    EXPECT_TRUE(model().loading());
    // Were the cancelled request still counted, loading would stay true and this wait would run
    // out.
    ASSERT_TRUE(settled()) << "the cancelled reading is not waited for";
    EXPECT_EQ(loaders->requestsTo(u"/title_states"_s).size(), 2);
    EXPECT_TRUE(model().catalogItem()->titleState()->isInDiscQueue);
}

// The two failures end differently: a failed state is replaced silently, a failed similars load is
// reported and leaves an empty list.
TEST_F(TitleRoad, AFailedStateIsBuiltFromTheTitleAndAFailedSimilarsLoadStillEnds)
{
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(4))));
    loaders->answer(u"/title_states"_s, FakeReply::httpError(500));
    open(4);
    ASSERT_TRUE(settled());
    const auto state = model().catalogItem()->titleState();
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->titleStates) << "built here, without a per-format list";
    EXPECT_FALSE(state->isInDiscQueue) << "no queue is held whole";
    EXPECT_TRUE(log.types().isEmpty()) << "a failed state says nothing";

    loaders->answer(u"/movies/4/similars"_s, FakeReply::httpError(500));
    model().getSimilars();
    ASSERT_TRUE(settled());
    // The list exists but is empty, unlike the null that similars() gives while nothing has been
    // loaded for the title.
    ASSERT_TRUE(model().similars());
    EXPECT_TRUE(model().similars()->isEmpty());
    EXPECT_EQ(log.types(), QStringList{SystemErrorEvent::CATALOG_ITEM_ERROR});
}

TEST_F(TitleRoad, ALateRatingForAnotherTitleIsNeitherKeptNorShown)
{
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(5))));
    loaders->answer(u"/title_states"_s, FakeReply::ok(titleStates(5, false)));
    open(5);
    ASSERT_TRUE(settled());
    const auto rated = std::dynamic_pointer_cast<RatingsItemVO>(model().catalogItem());
    // The rating fails only after 150 ms, which leaves time to open title 6 first.
    loaders->answer(u"/ratings/title/actual"_s, later(FakeReply::httpError(500), 150));
    model().setRating(4);

    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(6))));
    loaders->answer(u"/title_states"_s, FakeReply::ok(titleStates(6, false)));
    open(6);
    ASSERT_TRUE(settled());
    // Waits past the 150 ms so that the failure has arrived before the log is checked; settled()
    // alone may return earlier.
    QTest::qWait(250);
    EXPECT_EQ(loaders->requestsTo(u"/ratings/title/actual"_s).size(), 1) << "opening a title cancels no rating";
    EXPECT_TRUE(log.types().isEmpty()) << "the failure belongs to a title no longer shown";
    EXPECT_FALSE(model().loading());
}

TEST_F(TitleRoad, ARatingRefusedForDetailsThatFailedAsksForThemAgainAndTheNextRatingGoesOut)
{
    loaders->answer(u"/ratings/title"_s, FakeReply::httpError(500));
    open(9);
    ASSERT_TRUE(settled());
    // Drops what the failed load reported, so the next check sees the refusal alone.
    log.events.clear();

    // Registered before the rating because the refusal itself sends the new request for the
    // details.
    loaders->answer(u"/ratings/title"_s, FakeReply::ok(ratings(ratingsItem(9))));
    loaders->answer(u"/title_states"_s, FakeReply::ok(titleStates(9, false)));
    model().setRating(3);
    // Checked without waiting, so the refusal has to be sent before setRating() returns. As an
    // ASSERT it also guards the front() below against an empty log.
    ASSERT_EQ(log.types(), QStringList{SystemErrorEvent::CATALOG_ITEM_ERROR});
    EXPECT_EQ(static_cast<const SystemErrorEvent &>(*log.events.front()).details(),
              u"This title can be rated once its details have loaded."_s);
    EXPECT_TRUE(loaders->requestsTo(u"/ratings/title/actual"_s).isEmpty());
    ASSERT_TRUE(settled());
    // One request is the load that failed, the other the repeat set off by the refused rating.
    EXPECT_EQ(loaders->requestsTo(u"/ratings/title"_s).size(), 2) << "the details are asked for again";
    ASSERT_TRUE(std::dynamic_pointer_cast<RatingsItemVO>(model().catalogItem()));

    loaders->answer(u"/ratings/title/actual"_s, FakeReply::ok("<status><status_code>201</status_code></status>"));
    model().setRating(3);
    ASSERT_TRUE(waitFor([&] { return loaders->requestsTo(u"/ratings/title/actual"_s).size() == 1; }));
    EXPECT_EQ(log.types(), QStringList{SystemErrorEvent::CATALOG_ITEM_ERROR}) << "no second refusal";
}

TEST_F(TitleRoad, AFilmographyIsKeptOnlyForThePersonItWasAskedFor)
{
    auto person = [](int n) {
        auto p = std::make_shared<PersonVO>();
        p->id = RestBase + u"catalog/people/%1"_s.arg(n);
        p->name = u"Person %1"_s.arg(n);
        return p;
    };
    const QByteArray answerA = "<filmography><filmography_item>" + titleLink(11, u"A"_s) + "</filmography_item></filmography>";
    FilmographyModel &films = injector().get<FilmographyModel>();
    loaders->answer(u"/people/1/filmography"_s, later(FakeReply::ok(answerA), 50));
    films.setSelectedPerson(person(1));
    films.getModelData();
    // B is chosen before its own request goes out: A's answer may not become B's.
    films.setSelectedPerson(person(2));
    // A's answer is due after 50 ms, so it has arrived by now. The model still counts as loading
    // because nothing has come for person 2, and choosing a person has not stored one.
    QTest::qWait(150);
    EXPECT_FALSE(films.list());
    EXPECT_TRUE(films.loading());
    KeyValueStore &store = injector().get<KeyValueStore>();
    EXPECT_FALSE(store.value(FilmographyModel::LAST_PERSON).isValid());

    const QByteArray answerB = "<filmography><filmography_item>" + titleLink(21, u"B"_s) + "</filmography_item>"
                               "<filmography_item>" + titleLink(22, u"B2"_s) + "</filmography_item></filmography>";
    loaders->answer(u"/people/2/filmography"_s, FakeReply::ok(answerB));
    films.getModelData();
    ASSERT_TRUE(waitFor([&] { return !films.loading(); }));
    ASSERT_TRUE(films.list());
    // Two items in the answer give a list of 2 and a total of 2, hence no next page.
    EXPECT_EQ(films.list()->size(), 2);
    EXPECT_EQ(films.total(), 2);
    EXPECT_FALSE(films.isNext());
    EXPECT_TRUE(sentOf(loaders->requestsTo(u"/people/2/filmography"_s).value(0))
                        .value(u"expand"_s).toString().startsWith(u"@filmography_item,"_s));
    EXPECT_EQ(store.value(FilmographyModel::LAST_PERSON).toMap().value(u"id"_s), person(2)->id);

    // After a restart the model holds that person again.
    FilmographyModel again(bus(), store, injector().get<UserModel>(), Clock::system());
    // Nothing but construction over the same store has happened to this second model, so the
    // person comes from what the first one saved, name included.
    ASSERT_TRUE(again.selectedPerson());
    EXPECT_EQ(again.selectedPerson()->name, u"Person 2"_s);
}

// The details are left unanswered, so only the clearing can end the loading. Both checks follow
// the dispatch directly, which means the cancel has to happen within it.
TEST_F(TitleRoad, ClearingTheModelsCancelsWhatIsOutAndEndsTheLoading)
{
    loaders->answer(u"/ratings/title"_s, FakeReply::pending());
    open(9);
    EXPECT_TRUE(model().loading());
    bus().dispatchEvent(SetDataEvent(SetDataEvent::CLEAR_MODELS));
    EXPECT_FALSE(model().loading());
    EXPECT_EQ(loaders->cancels(), 1);
}

} // namespace
