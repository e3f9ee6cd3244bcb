/*
 * Drives seven list models through the started application context and checks both ends of the
 * trip: the query that reaches the fake network, and the rows, paging numbers or error events that
 * come back. Most tests set a canned reply, call getModelData and wait for loading() to drop; the
 * title state tests start from the bus or the service and wait for events instead. The helpers
 * below build the XML replies, and an EventLog keeps what the bus announced in order. The table
 * tests run their cases on one context, so each pass clears the recorded requests first.
 */
#include "controllers_lists/ListRoadFixture.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/AtHomeModel.h"
#include "models/RecommendationsModel.h"
#include "models/ReturnedModel.h"
#include "models/ShippedModel.h"
#include "models/UnavailableDiscQueueModel.h"
#include "models/UnavailableInstantQueueModel.h"
#include "models/WatchedModel.h"
#include "services/RecommendationsService.h"
#include "utils/TransformUtil.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"

#include <QStandardPaths>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The tail of the expand value that the lists share. The test puts the item's own expansion and a
// comma before it, so at home sends "@at_home_item,@title,@box_art,@formats/@languages_and_audio".
const QString ListExpansions = u"@title,@box_art,@formats/@languages_and_audio"_s;

// The total is written as given and not counted from the items, so a reply can hold two entries
// and still claim 77 results.
QByteArray page(const char *root, const QByteArray &items, int total, int start, int perPage)
{
    return "<" + QByteArray(root) + "><number_of_results>" + QByteArray::number(total)
           + "</number_of_results><start_index>" + QByteArray::number(start) + "</start_index><results_per_page>"
           + QByteArray::number(perPage) + "</results_per_page>" + items + "</" + root + ">";
}

// The id is the list item's own address while the title's address sits in the link. Keeping the
// two different lets a test tell which of them a row took as its netflixId.
QByteArray entry(const char *item, const QString &id, int title)
{
    return "<" + QByteArray(item) + "><id>" + id.toUtf8() + "</id>" + SignedInFixture::titleLink(title, u"T"_s) + "</"
           + item + ">";
}

// The rental lists share a root and an item name, and so do the saved queues, so within each group
// the path is what sets the cases apart.
TEST_F(ListRoad, EachListIsAskedWithItsExpansionsAndAnsweredIntoItsModel)
{
    struct Case
    {
        const char *name;
        std::function<IListModel &(Injector &)> model;
        // Used twice: to pick the canned reply, and after UserUrl as the full address the request
        // must have.
        QString path;
        const char *root;
        const char *item;
        QString itemExpansion;
        // Tests the row's dynamic type, since the list hands out base class pointers.
        std::function<bool(const std::shared_ptr<CatalogItemVO> &)> isRow;
    };
    // The cast gives null for a row of another type, so a plain CatalogItemVO does not pass.
    const auto rental = [](const std::shared_ptr<CatalogItemVO> &row) {
        return bool(std::dynamic_pointer_cast<RentalHistoryItemVO>(row));
    };
    const auto queued = [](const std::shared_ptr<CatalogItemVO> &row) {
        return bool(std::dynamic_pointer_cast<QueueItemVO>(row));
    };
    const Case cases[] = {
            {"at home", [](Injector &i) -> IListModel & { return i.get<AtHomeModel>(); }, u"/at_home"_s, "at_home",
             "at_home_item", u"@at_home_item"_s,
             [](const std::shared_ptr<CatalogItemVO> &row) {
                 return bool(std::dynamic_pointer_cast<AtHomeItemVO>(row));
             }},
            {"shipped", [](Injector &i) -> IListModel & { return i.get<ShippedModel>(); }, u"/rental_history/shipped"_s,
             "rental_history", "rental_history_item", u"@rental_history_item"_s, rental},
            {"returned", [](Injector &i) -> IListModel & { return i.get<ReturnedModel>(); },
             u"/rental_history/returned"_s, "rental_history", "rental_history_item", u"@rental_history_item"_s, rental},
            {"watched", [](Injector &i) -> IListModel & { return i.get<WatchedModel>(); }, u"/rental_history/watched"_s,
             "rental_history", "rental_history_item", u"@rental_history_item"_s, rental},
            {"recommendations", [](Injector &i) -> IListModel & { return i.get<RecommendationsModel>(); },
             u"/recommendations"_s, "recommendations", "recommendation", u"@recommendation"_s,
             [](const std::shared_ptr<CatalogItemVO> &row) { return bool(row); }},
            {"saved disc", [](Injector &i) -> IListModel & { return i.get<UnavailableDiscQueueModel>(); },
             u"/queues/disc/saved"_s, "queue", "queue_item", u"@queue_item"_s, queued},
            {"saved instant", [](Injector &i) -> IListModel & { return i.get<UnavailableInstantQueueModel>(); },
             u"/queues/instant/saved"_s, "queue", "queue_item", u"@queue_item"_s, queued},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the requests of the case before; without this the count of one below would fail
        // from the second case on.
        loaders->clear();
        // The reply's page size of 30 differs on purpose from the 25 that is asked for, so the
        // checks can tell the setting from the server's answer.
        loaders->answer(c.path, FakeReply::ok(page(c.root,
                                                   entry(c.item, UserUrl + c.path + u"/1"_s, 1)
                                                           + entry(c.item, UserUrl + c.path + u"/2"_s, 2),
                                                   77, 50, 30)));
        IListModel &model = c.model(injector());
        model.getModelData(50);
        // The reply arrives after getModelData has returned, so the list and the numbers may be
        // read only once loading has ended.
        ASSERT_TRUE(waitFor([&] { return !model.loading(); }));

        const QList<Loader::Request> sent = loaders->requests();
        // Asserted and not just expected, because sent[0] is read next.
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(addressOf(sent[0]), UserUrl + c.path);
        const QVariantMap query = sentOf(sent[0]);
        EXPECT_EQ(query.value(u"start_index"_s), u"50"_s);
        EXPECT_EQ(query.value(u"max_results"_s), u"25"_s) << "the page-size setting, whatever the last answer said";
        EXPECT_EQ(query.value(u"expand"_s), QString(c.itemExpansion + u',' + ListExpansions));
        EXPECT_FALSE(query.contains(u"updated_min"_s));

        ASSERT_TRUE(model.list());
        ASSERT_EQ(model.list()->size(), 2);
        // The variant is read as a pointer to the base class, the type under which the rows are
        // stored for these lists.
        const auto first = model.list()->first().value<std::shared_ptr<CatalogItemVO>>();
        EXPECT_TRUE(c.isRow(first));
        // The address comes from the title link and not from the entry's id, which here ends in
        // "/1" under the list's own path.
        EXPECT_EQ(first->netflixId(), titleUrl(1));
        EXPECT_EQ(model.total(), 77);
        EXPECT_EQ(model.index(), 50);
        EXPECT_EQ(model.pageSize(), 30) << "the paging numbers are the server's";
    }
}

// Takes each list through a server error, then through a good reply on the same model.
TEST_F(ListRoad, AFailureIsTrackedThenReportedAndEndsLoading)
{
    struct Case
    {
        const char *name;
        std::function<IListModel &(Injector &)> model;
        // The last part of the address is enough to pick a reply: "/shipped" serves the request
        // for "/rental_history/shipped".
        QString path;
        QString errorType;
    };
    // The event types are spelled out as text, so a changed type string shows up here.
    const Case cases[] = {
            {"at home", [](Injector &i) -> IListModel & { return i.get<AtHomeModel>(); }, u"/at_home"_s,
             u"atHomeError"_s},
            {"shipped", [](Injector &i) -> IListModel & { return i.get<ShippedModel>(); }, u"/shipped"_s,
             u"shippedError"_s},
            {"returned", [](Injector &i) -> IListModel & { return i.get<ReturnedModel>(); }, u"/returned"_s,
             u"returnedError"_s},
            {"watched", [](Injector &i) -> IListModel & { return i.get<WatchedModel>(); }, u"/watched"_s,
             u"watchedError"_s},
            {"recommendations", [](Injector &i) -> IListModel & { return i.get<RecommendationsModel>(); },
             u"/recommendations"_s, u"recommendationsError"_s},
            {"saved disc", [](Injector &i) -> IListModel & { return i.get<UnavailableDiscQueueModel>(); },
             u"/disc/saved"_s, u"unavailableDiscQueueError"_s},
            {"saved instant", [](Injector &i) -> IListModel & { return i.get<UnavailableInstantQueueModel>(); },
             u"/instant/saved"_s, u"unavailableInstantQueueError"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new log for each pass keeps the events of one list out of the next one's count.
        EventLog heard;
        heard.listen(bus(), TrackEvent::EVENT);
        heard.listen(bus(), c.errorType);
        loaders->clear();
        loaders->answer(c.path, FakeReply::httpError(500));
        IListModel &model = c.model(injector());
        model.getModelData();
        ASSERT_TRUE(waitFor([&] { return !model.loading(); }));

        // Compares the whole sequence, so a second report or a swapped order fails. It also
        // guarantees the two entries that are read below.
        ASSERT_EQ(heard.types(), (QStringList{TrackEvent::EVENT, c.errorType}));
        const auto *track = dynamic_cast<const TrackEvent *>(heard.events[0].get());
        const auto *error = dynamic_cast<const SystemErrorEvent *>(heard.events[1].get());
        EXPECT_EQ(track->category(), u"Fault"_s);
        EXPECT_EQ(track->action(), c.errorType);
        EXPECT_EQ(track->label(), error->fault().faultDetail());
        // A not-a-number value is unequal even to itself, so an equality check could not pass
        // here.
        EXPECT_TRUE(std::isnan(track->value()));
        EXPECT_EQ(error->details(), TransformUtil::transformErrorDetailToError(error->fault()));
        EXPECT_FALSE(error->details().isEmpty());
        // After a failure the list stays null, unlike an answer without rows, which leaves an
        // empty list.
        EXPECT_FALSE(model.list());
        // The log ends with this pass while the bus lives on, so it must be taken off the bus
        // first.
        bus().removeAllEventListeners(&heard);

        // The API object survives and serves the next call.
        loaders->answer(c.path, FakeReply::ok("<queue><number_of_results>0</number_of_results></queue>"));
        // No clear comes before this call, so the count of two is the failed request plus this
        // one.
        model.getModelData();
        ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
        EXPECT_EQ(loaders->requests().size(), 2);
    }
}

// The client reports a missing subscriber before any request leaves: the road runs within the call.
TEST_F(ListRoad, AFailureBeforeAnyRequestEndsLoadingWithinTheCall)
{
    // With no user in the storage the call fails before it needs the network.
    storage().setUser(nullptr);
    AtHomeModel &model = injector().get<AtHomeModel>();
    EventLog heard;
    heard.listen(bus(), SystemErrorEvent::AT_HOME_ERROR);
    model.getModelData();
    // There is no waiting here on purpose: loading must already be over when getModelData returns.
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(heard.types(), QStringList{SystemErrorEvent::AT_HOME_ERROR});
    EXPECT_TRUE(loaders->requests().isEmpty());
}

// The at home list gets a queue document. Its total of 4 brings no rows, and the model ends with a
// list that is empty but not null, which counts as loaded, so no refresh is due.
TEST_F(ListRoad, AnAnswerOfAnotherShapeGivesAnEmptyPage)
{
    loaders->answer(u"/at_home"_s, FakeReply::ok("<queue><number_of_results>4</number_of_results></queue>"));
    AtHomeModel &model = injector().get<AtHomeModel>();
    model.getModelData();
    ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
    ASSERT_TRUE(model.list());
    EXPECT_TRUE(model.list()->isEmpty());
    EXPECT_FALSE(model.dataNeedsRefresh());
}

// The first link names the title the state belongs to, and the item's link names a place in the
// disc queue. The label serves as both label and term of the format's category.
QByteArray titleState(int id, const char *label)
{
    return "<title_state><link href=\"" + SignedInFixture::titleUrl(id).toUtf8()
           + "\" rel=\"https://api.test/schema/catalog/title\" title=\"t\"/><title_state_item><link href=\""
           + SignedInFixture::UserUrl.toUtf8() + "/queues/disc/available/" + QByteArray::number(id)
           + "\" rel=\"https://api.test/schema/queues.disc.item\" title=\"t\"/><format><category scheme=\""
           + "https://api.test/api/categories/title_states\" label=\"" + label + "\" term=\"" + label
           + "\"/></format></title_state_item></title_state>";
}

// The pass the quick add and remove setting would start: the states of a page's rows, in row order.
TEST_F(ListRoad, TitleStatesOfThePageComeBackInRowOrder)
{
    // The rows are put into the model by hand, so no list request is sent and the title state
    // request is the first one recorded.
    RecommendationsModel &model = injector().get<RecommendationsModel>();
    QVariantList rows;
    for (int id : {1, 2}) {
        auto row = std::make_shared<CatalogItemVO>();
        row->id() = UserUrl + u"/recommendations/"_s + QString::number(id);
        // This address is what the request must send in title_refs and what a state is matched
        // against.
        row->netflixId() = titleUrl(id);
        rows.append(QVariant::fromValue(row));
    }
    model.setModel(rows, 2, 0, 25);

    EventLog heard;
    heard.listen(bus(), ServiceListResponse::RECOMMENDATIONS_TITLE_STATE_RESPONSE);
    heard.listen(bus(), ModelUpdateEvent::RECOMMENDATIONS_MODEL_CHANGE);
    // The states come in reverse, title 2 before title 1, so pairing them with the rows by
    // position would give each row the wrong state.
    loaders->answer(u"/title_states"_s, FakeReply::ok("<title_states>" + titleState(2, "At Home")
                                                      + titleState(1, "In Queue") + "</title_states>"));
    // Starts from the bus event, so the wiring from event to service is covered too.
    bus().dispatchEvent(RequestDataEvent(RequestDataEvent::GET_RECOMMENDATIONS_TITLE_STATE_DATA));
    ASSERT_TRUE(waitFor([&] { return heard.events.size() >= 2; }));

    // The addresses are joined by a comma in row order, title 1 first.
    EXPECT_EQ(sentOf(loaders->requests().first()).value(u"title_refs"_s), QString(titleUrl(1) + u',' + titleUrl(2)));
    // The page notice comes from within the response's own dispatch.
    EXPECT_EQ(heard.types(), (QStringList{ModelUpdateEvent::RECOMMENDATIONS_MODEL_CHANGE,
                                          ServiceListResponse::RECOMMENDATIONS_TITLE_STATE_RESPONSE}));
    const auto *response = heard.last<ServiceListResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->results().size(), 2);
    // The reply holds no paging numbers, yet the response gives a total of 2, a start of 0 and a
    // page size of 2, in line with its two states.
    EXPECT_EQ(response->numberOfResults(), 2);
    EXPECT_EQ(response->currentIndex(), 0);
    EXPECT_EQ(response->resultsPerPage(), 2);
    const auto first = model.list()->at(0).value<std::shared_ptr<CatalogItemVO>>();
    const auto second = model.list()->at(1).value<std::shared_ptr<CatalogItemVO>>();
    // Both rows need a state before the lines below may follow the pointers.
    ASSERT_TRUE(first->titleState() && second->titleState());
    EXPECT_EQ(first->titleState()->url, titleUrl(1));
    EXPECT_EQ(second->titleState()->url, titleUrl(2));
}

// Calls the service directly with no titles. Both events must still come, or whoever waits for the
// end of the pass would wait on.
TEST_F(ListRoad, AnEmptyTitleStateAnswerStillEndsLoadingAndAnnounces)
{
    EventLog heard;
    heard.listen(bus(), ServiceListResponse::RECOMMENDATIONS_TITLE_STATE_RESPONSE);
    heard.listen(bus(), ModelUpdateEvent::RECOMMENDATIONS_MODEL_CHANGE);
    loaders->answer(u"/title_states"_s, FakeReply::ok("<title_states/>"));
    injector().get<RecommendationsService>().getRecommendationsTitleStates({});
    ASSERT_TRUE(waitFor([&] { return heard.events.size() >= 2; }));
    const auto *response = heard.last<ServiceListResponse>();
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->results().isEmpty());
    EXPECT_EQ(response->numberOfResults(), 0);
    EXPECT_FALSE(injector().get<RecommendationsModel>().loading());
}

} // namespace
