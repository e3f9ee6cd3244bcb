#pragma once

#include "models/vos/CategoryVO.h"
#include "services/RequestCanceller.h"

#include <QString>
#include <QVariantList>

#include <memory>

class BrowseModel;
class EventDispatcher;
class NetflixFaultEvent;
class RssService;
class ServiceBase;
class TitlesService;
class UserService;

// Browsing the catalog: builds the genre tree into the browse model, serves a node's entries, and
// turns a node into a page of titles: the OData titles of its genre, a genre's top-25 feed for a
// "Top Rated" entry, or one of the three feeds. Pages answer "browseResponse"; faults are tracked
// and answer "titlesByCategoryError". Genre pages and feed pages travel on API objects of their
// own, so neither cancels the other; an answer is passed on only while its node is still the one
// selected. Logout and the clearing of the models cancel every request out. The bus and the model
// must outlive the service.
class BrowseCategoryService
{
public:
    static inline const QString TOP_RATED_ORDER_BY = QStringLiteral("AverageRating desc");
    static inline const QString TOP_RATED_FILTER = QStringLiteral("AverageRating gt 4");
    static inline const QString ALL_FILTER = QStringLiteral("Instant/Available eq true");
    // The feed entries' names, also their filter.
    static inline const QString NEW_RELEASES = QStringLiteral("New Releases");
    static inline const QString NEW_INSTANT = QStringLiteral("New Instant");
    static inline const QString TOP_100 = QStringLiteral("Top 100");
    static inline const QString ANALYTICS_ACTION = QStringLiteral("browseCategoryError");

    BrowseCategoryService(EventDispatcher &bus, BrowseModel &model, RequestCanceller &canceller);
    ~BrowseCategoryService();
    BrowseCategoryService(const BrowseCategoryService &) = delete;
    BrowseCategoryService &operator=(const BrowseCategoryService &) = delete;

    // Sets the entries on the model before it returns: the selected group's, else the root's
    // (selecting the root, and building the tree when the model has none).
    void getCategories();
    void generateMainCategories();
    // A node with a genre: its top-25 feed when it is ordered by rating and the genre has one,
    // else the OData titles of the genre with the format filter and the node's order.
    void getTitlesByCategory(const std::shared_ptr<CategoryVO> &node, int startIndex, int pageSize,
                             const QString &expansions, const QString &formatFilter);
    // A node without a genre: the feed its filter names. A name no feed has answers an empty page
    // at once, so the list never waits for an answer that cannot come.
    void getTitlesByAdvancedSearch(const std::shared_ptr<CategoryVO> &node, int startIndex, int pageSize,
                                   const QString &expansions);
    // titles: the page's rows; the states come back in row order as "browseTitleStateResponse".
    void getBrowseTitleStates(const QVariantList &titles);

    // The top-25 feed address of one of the 19 genres the tree's top-rated entries carry; empty
    // for any other genre.
    static QString feedOfGenre(const QString &genre);

private:
    // The node of the page request an API object carries, while it carries one.
    struct Road
    {
        std::shared_ptr<CategoryVO> node;
        bool busy = false;
    };

    TitlesService &titleService();
    RssService &rssService();
    UserService &userService();
    void listenForFault(ServiceBase &api, Road *road);
    void send(Road &road, const std::shared_ptr<CategoryVO> &node);
    // False when the answer's node is no longer selected: then it is dropped, and the loading
    // ends unless the other road still has a request out.
    bool settle(Road &road);
    void answerPage(Road &road, const ServiceBase &api, const QVariant &result);
    void fail(const NetflixFaultEvent &fault);
    void cancelRequests();

    EventDispatcher &_bus;
    BrowseModel &_model;
    std::unique_ptr<TitlesService> _titleService;
    std::unique_ptr<RssService> _rssService;
    std::unique_ptr<UserService> _userService;
    Road _genreRoad;
    Road _feedRoad;
    RequestCanceller::Membership _cancel;
};
