#pragma once

#include "webapis/services/ServiceBase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class NetflixFaultEvent;
class NetflixResultEvent;
class RatingService;

// Pages of the service's public RSS feeds, resolved to rated titles. A feed is loaded whole by an
// unsigned GET and its item links kept for the last feed loaded, so paging within it loads nothing
// again; each page's links then go to the subscriber's predicted ratings, a signed call.
//
// Results: "top100Result", "newReleasesResult", "newInstantResult" and "feedResult", each with the
// QList<std::shared_ptr<RatingsItemVO>> of the ratings call; numberOfResults is the length of the
// whole feed. A fault of the ratings call comes out of this object unchanged.
class RssService : public ServiceBase
{
    Q_OBJECT
public:
    static inline const QString TOP_100_SERVICE = QStringLiteral("top100");
    static inline const QString NEW_RELEASES_SERVICE = QStringLiteral("newReleases");
    static inline const QString NEW_INSTANT_SERVICE = QStringLiteral("newInstant");
    static inline const QString FEED_SERVICE = QStringLiteral("feed");
    // A feed page is resolved in one ratings call; more titles than this are not asked at once.
    static constexpr int MAX_RESULTS = 75;

    // The top 25 of the genres the browse tree offers.
    static QString TOP_25_IN_ACTION_AND_ADVENTURE() { return top25In(296); }
    static QString TOP_25_IN_CHILDREN_AND_FAMILY() { return top25In(302); }
    static QString TOP_25_IN_CLASSICS() { return top25In(306); }
    static QString TOP_25_IN_COMEDY() { return top25In(307); }
    static QString TOP_25_IN_DRAMA() { return top25In(315); }
    static QString TOP_25_IN_GAY_AND_LESBIAN() { return top25In(330); }
    static QString TOP_25_IN_HORROR() { return top25In(338); }
    static QString TOP_25_IN_INDEPENDENT() { return top25In(343); }
    static QString TOP_25_IN_ROMANCE() { return top25In(371); }
    static QString TOP_25_IN_SCI_FI_AND_FANTASY() { return top25In(373); }
    static QString TOP_25_IN_THRILLERS() { return top25In(387); }
    static QString TOP_25_IN_ANIME_AND_ANIMATION() { return top25In(623); }
    static QString TOP_25_IN_DOCUMENTARY() { return top25In(864); }
    static QString TOP_25_IN_FAITH_AND_SPIRITUALITY() { return top25In(2108); }
    static QString TOP_25_IN_SPORTS_AND_FITNESS() { return top25In(2190); }
    static QString TOP_25_IN_TELEVISION() { return top25In(2197); }
    static QString TOP_25_IN_SPECIAL_INTEREST() { return top25In(2223); }
    static QString TOP_25_IN_MUSIC_AND_MUSICALS() { return top25In(2310); }
    static QString TOP_25_IN_FOREIGN() { return top25In(2514); }

    explicit RssService(QObject *parent = nullptr);
    ~RssService() override;

    void getTop100(int startIndex = 0, int maxResults = 25, const QString &expansions = {});
    void getNewReleases(int startIndex = 0, int maxResults = 25, const QString &expansions = {});
    void getNewInstant(int startIndex = 0, int maxResults = 25, const QString &expansions = {});
    // feedAddress: one of the TOP_25_IN_ addresses; empty for the top 25 of the whole catalog.
    void getFeedByName(const QString &feedAddress, int startIndex = 0, int maxResults = 25,
                       const QString &expansions = {});

    void top100Service(std::shared_ptr<ParamsBase> params);
    void newReleasesService(std::shared_ptr<ParamsBase> params);
    void newInstantService(std::shared_ptr<ParamsBase> params);
    void feedService(std::shared_ptr<ParamsBase> params);
    void send(std::shared_ptr<ParamsBase> params = nullptr) override;
    // Also the ratings call of the page.
    void cancel() override;

protected:
    static QString TOP_100_URL();
    static QString NEW_RELEASES_URL();
    static QString NEW_INSTANT_URL();
    static QString FEEDS_URL();

private:
    static QString top25In(int genreNumber);
    static std::shared_ptr<ParamsBase> pageParams(int startIndex, int maxResults, const QString &expansions);
    void run(std::shared_ptr<ParamsBase> params, const QString &type);
    void loadFeed(const QString &address);
    void feedComplete(const QString &address, const QByteArray &body);
    void feedFault(const QString &text, int status, const QString &detail);
    // Reloads the feed after a clock measurement unless a newer request came meanwhile.
    std::function<void()> reloadForThisRequest();
    void cutPage();
    void ratingsResult(const NetflixResultEvent &event);
    void ratingsFault(const NetflixFaultEvent &event);

    // The last feed whose answer was read, and its item links in feed order.
    std::optional<QString> _cachedAddress;
    QStringList _cachedLinks;
    QString _feedAddress;   // the feed of the current request
    quint64 _requestNumber = 0;
    // True while the ratings call of the current request is awaited; an answer for an earlier
    // request is dropped.
    bool _awaitingRatings = false;
    std::unique_ptr<RatingService> _ratings;
};
