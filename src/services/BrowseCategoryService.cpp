/*
 * Turns the selected node of the genre tree into a page of titles and sends it out on the bus. A
 * request first notes its node on one of two roads, one for genre pages and one for feeds, and
 * then goes to that road's API object. When the answer or fault arrives, settle frees the road and
 * checks the node against the model's present selection; what passes becomes a response or an
 * error, the rest is dropped. Title states travel on a third object, outside the roads and that
 * check.
 */
#include "services/BrowseCategoryService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "models/BrowseModel.h"
#include "services/GenreTree.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/TransformUtil.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/params/TitleRef.h"
#include "webapis/services/RssService.h"
#include "webapis/services/TitlesService.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/TitleStateVO.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// A result of another shape is no rows.
template<class Item, class As = Item>
QVariantList rowsOf(const QVariant &result)
{
    QVariantList rows;
    // The type must match exactly: a list stored with a derived item type is not found by asking
    // for its base. Callers expecting either type have to try both.
    if (result.metaType() != QMetaType::fromType<QList<std::shared_ptr<Item>>>())
        return rows;
    const auto items = result.value<QList<std::shared_ptr<Item>>>();
    rows.reserve(items.size());
    // Each pointer is converted to As before it is stored, because a reader gets a row back out of
    // the variant only under the type it was stored with.
    for (const std::shared_ptr<Item> &item : items)
        rows.append(QVariant::fromValue(std::shared_ptr<As>(item)));
    return rows;
}

} // namespace

// The membership is the last member declared, so it is destroyed first, while the API objects and
// roads its callback touches still exist.
BrowseCategoryService::BrowseCategoryService(EventDispatcher &bus, BrowseModel &model, RequestCanceller &canceller)
    : _bus(bus), _model(model), _cancel(canceller.join([this] { cancelRequests(); }))
{
}

BrowseCategoryService::~BrowseCategoryService() = default;

void BrowseCategoryService::getCategories()
{
    // A selected group keeps its selection and shows its children. A selected leaf has none, so it
    // falls through and the selection moves back to the root.
    const std::shared_ptr<CategoryVO> selected = _model.selectedGenre();
    if (selected && selected->children()) {
        _model.setCategoriesData(*selected->children());
        return;
    }
    if (!_model.mainGenre())
        generateMainCategories();
    // Read again after the build, which stores the tree in the model. The root must carry a list
    // of children.
    const std::shared_ptr<CategoryVO> root = _model.mainGenre();
    _model.setSelectedGenre(root);
    _model.setCategoriesData(*root->children());
}

void BrowseCategoryService::generateMainCategories()
{
    _model.setMainGenre(GenreTree::build());
}

void BrowseCategoryService::getTitlesByCategory(const std::shared_ptr<CategoryVO> &node, int startIndex, int pageSize,
                                                const QString &expansions, const QString &formatFilter)
{
    // A "Horror Movies" node ordered by "AverageRating desc" gets its feed; the same genre in
    // another order goes to the titles. A rated genre without a feed also goes there and keeps its
    // order. The format filter applies to the titles road alone.
    const QString feed = node->orderBy == TOP_RATED_ORDER_BY ? feedOfGenre(node->genre) : QString();
    if (!feed.isEmpty()) {
        RssService &rss = rssService();
        send(_feedRoad, node);
        rss.getFeedByName(feed, startIndex, pageSize, expansions);
        return;
    }
    TitlesService &titles = titleService();
    send(_genreRoad, node);
    titles.getTitlesByGenre(node->genre, startIndex, pageSize, formatFilter, node->orderBy);
}

void BrowseCategoryService::getTitlesByAdvancedSearch(const std::shared_ptr<CategoryVO> &node, int startIndex,
                                                      int pageSize, const QString &expansions)
{
    // A null node gives an empty name, which matches no feed and so takes the empty answer below.
    // That answer echoes the paging asked for and leaves both roads as they were.
    const QString feed = node ? node->filter : QString();
    if (feed != NEW_RELEASES && feed != NEW_INSTANT && feed != TOP_100) {
        _bus.dispatchEvent(ServiceListResponse(ServiceListResponse::BROWSE_RESPONSE, {}, 0, startIndex, pageSize));
        return;
    }
    RssService &rss = rssService();
    send(_feedRoad, node);
    if (feed == NEW_RELEASES)
        rss.getNewReleases(startIndex, pageSize, expansions);
    else if (feed == NEW_INSTANT)
        rss.getNewInstant(startIndex, pageSize, expansions);
    else
        rss.getTop100(startIndex, pageSize, expansions);
}

void BrowseCategoryService::getBrowseTitleStates(const QVariantList &titles)
{
    // The rows must hold CatalogItemVO pointers, which is how answerPage stores them, also for
    // rating items. The order of the rows is kept.
    QList<TitleRef> refs;
    refs.reserve(titles.size());
    for (const QVariant &title : titles)
        refs.append(title.value<std::shared_ptr<CatalogItemVO>>());
    userService().getTitlesStates(refs);
}

QString BrowseCategoryService::feedOfGenre(const QString &genre)
{
    // Kept as functions: each address is read from the configuration when it is asked for.
    static const QHash<QString, QString (*)()> feeds = {
        {u"Action & Adventure"_s, &RssService::TOP_25_IN_ACTION_AND_ADVENTURE},
        {u"Anime"_s, &RssService::TOP_25_IN_ANIME_AND_ANIMATION},
        {u"Children & Family Movies"_s, &RssService::TOP_25_IN_CHILDREN_AND_FAMILY},
        {u"Classic Movies"_s, &RssService::TOP_25_IN_CLASSICS},
        {u"Comedies"_s, &RssService::TOP_25_IN_COMEDY},
        {u"Documentaries"_s, &RssService::TOP_25_IN_DOCUMENTARY},
        {u"Dramas"_s, &RssService::TOP_25_IN_DRAMA},
        {u"Faith and Spirituality"_s, &RssService::TOP_25_IN_FAITH_AND_SPIRITUALITY},
        {u"Foreign Movies"_s, &RssService::TOP_25_IN_FOREIGN},
        {u"Gay & Lesbian Movies"_s, &RssService::TOP_25_IN_GAY_AND_LESBIAN},
        {u"Horror Movies"_s, &RssService::TOP_25_IN_HORROR},
        {u"Independent Movies"_s, &RssService::TOP_25_IN_INDEPENDENT},
        {u"Music & Musicals"_s, &RssService::TOP_25_IN_MUSIC_AND_MUSICALS},
        {u"Romantic Movies"_s, &RssService::TOP_25_IN_ROMANCE},
        {u"Sci-Fi & Fantasy"_s, &RssService::TOP_25_IN_SCI_FI_AND_FANTASY},
        {u"Special Interest"_s, &RssService::TOP_25_IN_SPECIAL_INTEREST},
        {u"Sports & Fitness"_s, &RssService::TOP_25_IN_SPORTS_AND_FITNESS},
        {u"TV Shows"_s, &RssService::TOP_25_IN_TELEVISION},
        {u"Thrillers"_s, &RssService::TOP_25_IN_THRILLERS},
    };
    // The lookup is exact, letter case included. An unknown genre yields a null function pointer,
    // hence the test before the call.
    const auto feed = feeds.value(genre);
    return feed ? feed() : QString();
}

TitlesService &BrowseCategoryService::titleService()
{
    if (!_titleService) {
        _titleService = std::make_unique<TitlesService>();
        // The listener reads the paging from this pointer when the answer comes. The object is
        // owned here and never replaced, so the pointer stays good as long as the listener can
        // run.
        const TitlesService *api = _titleService.get();
        _titleService->addEventListener(NetflixResultEvent::GENRE_RESULT, this, [this, api](const Event &event) {
            if (const auto *result = dynamic_cast<const NetflixResultEvent *>(&event))
                answerPage(_genreRoad, *api, result->result());
        });
        listenForFault(*_titleService, &_genreRoad);
    }
    return *_titleService;
}

RssService &BrowseCategoryService::rssService()
{
    if (!_rssService) {
        _rssService = std::make_unique<RssService>();
        const RssService *api = _rssService.get();
        // The four kinds of result share one handler: they all travel on the feed road, and the
        // node noted there tells which request is being answered.
        for (const QString &type : {NetflixResultEvent::FEED_RESULT, NetflixResultEvent::TOP_100_RESULT,
                                    NetflixResultEvent::NEW_INSTANT_RESULT, NetflixResultEvent::NEW_RELEASES_RESULT}) {
            _rssService->addEventListener(type, this, [this, api](const Event &event) {
                if (const auto *result = dynamic_cast<const NetflixResultEvent *>(&event))
                    answerPage(_feedRoad, *api, result->result());
            });
        }
        listenForFault(*_rssService, &_feedRoad);
    }
    return *_rssService;
}

UserService &BrowseCategoryService::userService()
{
    if (!_userService) {
        _userService = std::make_unique<UserService>();
        _userService->addEventListener(NetflixResultEvent::TITLES_STATES_RESULT, this, [this](const Event &event) {
            const auto *result = dynamic_cast<const NetflixResultEvent *>(&event);
            if (!result)
                return;
            // The states are sent out whatever is selected by now. They count as one complete
            // page: 25 states give a total of 25, start 0 and page size 25.
            const QVariantList states = rowsOf<TitleStateVO>(result->result());
            _bus.dispatchEvent(ServiceListResponse(ServiceListResponse::BROWSE_TITLE_STATE_RESPONSE, states,
                                                   int(states.size()), 0, int(states.size())));
        });
        // No road is given, so a failed state request is always reported and does not touch the
        // loading of a page.
        listenForFault(*_userService, nullptr);
    }
    return *_userService;
}

void BrowseCategoryService::listenForFault(ServiceBase &api, Road *road)
{
    // With a road, a fault for a node no longer selected is dropped: it is neither tracked nor
    // shown.
    api.addEventListener(NetflixFaultEvent::FAULT, this, [this, road](const Event &event) {
        const auto *fault = dynamic_cast<const NetflixFaultEvent *>(&event);
        if (fault && (!road || settle(*road)))
            fail(*fault);
    });
}

// A road holds one node, the latest. A second request on the same road overwrites it, and the next
// answer is judged by the new node.
void BrowseCategoryService::send(Road &road, const std::shared_ptr<CategoryVO> &node)
{
    // Before the call: a call that fails at once reports within it.
    road.node = node;
    road.busy = true;
}

bool BrowseCategoryService::settle(Road &road)
{
    // Freed before anything is dispatched, so a listener may send the next page on this road from
    // within the answer.
    road.busy = false;
    const std::shared_ptr<CategoryVO> &selected = _model.selectedGenre();
    if (selected && road.node && selected->asksTheSameAs(*road.node))
        return true;
    // Suppose a horror page is out and the user picks "New Releases". The late horror answer no
    // longer matches, but the feed road is busy, so loading goes on. Were the feed road idle,
    // nothing more would come and the loading would have to end here. The road is told apart by
    // its address, so it must be one of the two members.
    const Road &other = &road == &_genreRoad ? _feedRoad : _genreRoad;
    if (!other.busy)
        _model.getModelFailed();
    return false;
}

void BrowseCategoryService::answerPage(Road &road, const ServiceBase &api, const QVariant &result)
{
    if (!settle(road))
        return;
    // Rating items are tried first, then plain catalog items. A page that is empty under both
    // types is still answered, so the list is not left waiting.
    QVariantList rows = rowsOf<RatingsItemVO, CatalogItemVO>(result);
    if (rows.isEmpty())
        rows = rowsOf<CatalogItemVO>(result);
    _bus.dispatchEvent(ServiceListResponse(ServiceListResponse::BROWSE_RESPONSE, rows, api.numberOfResults(),
                                           api.currentIndex(), api.resultsPerPage()));
}

void BrowseCategoryService::cancelRequests()
{
    // An object that was never needed is still null and is skipped.
    for (ServiceBase *api : std::initializer_list<ServiceBase *>{_titleService.get(), _rssService.get(), _userService.get()}) {
        if (api)
            api->cancel();
    }
    // Read before the roads are reset, which clears both marks. The model is told last, when the
    // roads are already free for a new request.
    const bool loading = _genreRoad.busy || _feedRoad.busy;
    _genreRoad = {};
    _feedRoad = {};
    // A cancelled page answers nothing that would end the loading.
    if (loading)
        _model.getModelFailed();
}

// One fault goes out twice: as an analytics event with the raw detail, and as an error event with
// the detail transformed for it.
void BrowseCategoryService::fail(const NetflixFaultEvent &fault)
{
    _bus.dispatchEvent(
            TrackEvent(TrackEvent::EVENT, TrackingLabelUtil::FAULT, ANALYTICS_ACTION, fault.fault().faultDetail()));
    _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::TITLES_BY_CATEGORY_ERROR, fault.fault(),
                                        TransformUtil::transformErrorDetailToError(fault)));
}
