#pragma once

#include "services/RequestCanceller.h"
#include "utils/TransformUtil.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class CatalogItemVO;
class EventDispatcher;
class LoaderFactory;
class MovieVO;
class RottenTomatoesFaultEvent;
class RottenTomatoesResultEvent;
class RottenTomatoesService;

// Matches a catalog title to its review-site movie and pages that movie's critic reviews, through
// two clients of the review site made on first use with the configured base and key. Each answer
// is matched to the request it belongs to: a search answered after a newer search was sent ends
// with no movie, and a reviews page after a newer request is dropped. At logout every request out
// is dropped unreported (the client cannot cancel one). Rows carry the critic icons it is handed.
// The bus must outlive it.
class RottenTomService
{
public:
    static inline const QString REVIEWS_FAILED = QStringLiteral("The reviews could not be loaded.");

    RottenTomService(EventDispatcher &bus, RequestCanceller &canceller, TransformUtil::CriticIcons icons);
    ~RottenTomService();
    RottenTomService(const RottenTomService &) = delete;
    RottenTomService &operator=(const RottenTomService &) = delete;

    // Ends in "setRottenTomatoesRatingComplete" with the matched movie, or with none.
    void getRottenTomatoRatingsByTitle(const std::shared_ptr<CatalogItemVO> &title);
    // Ends in "reviewsResponse" or "reviewsError".
    void getRottenTomatoesReviewsByMovie(const std::shared_ptr<MovieVO> &movie, int page, int pageSize);
    // The movie of the latest reviews request: while its answer is dispatched, the one it answers.
    const std::shared_ptr<MovieVO> &reviewsMovie() const { return _reviewsMovie; }

private:
    // The requests of one client in flight, oldest first; the last one sent is the current one.
    struct Sent
    {
        QString url;
        quint64 serial = 0;
        std::shared_ptr<CatalogItemVO> title;
    };
    struct Requests
    {
        QList<Sent> inFlight;
        quint64 latest = 0;
        // The entry an answer for that address belongs to, taken out; none for an address not sent.
        std::optional<Sent> take(const QString &url);
    };

    RottenTomatoesService &searchService();
    RottenTomatoesService &reviewService();
    std::unique_ptr<RottenTomatoesService> makeClient();

    void onSearchResult(const RottenTomatoesResultEvent &event);
    void onSearchFault(const RottenTomatoesFaultEvent &event);
    void onReviewsResult(const RottenTomatoesResultEvent &event);
    void onReviewsFault(const RottenTomatoesFaultEvent &event);
    void complete(const std::shared_ptr<MovieVO> &movie);
    void cancelRequests();

    EventDispatcher &_bus;
    std::shared_ptr<LoaderFactory> _loaderFactory;
    std::unique_ptr<RottenTomatoesService> _searchService;
    std::unique_ptr<RottenTomatoesService> _reviewService;
    Requests _searches;
    Requests _reviews;
    std::shared_ptr<MovieVO> _reviewsMovie;
    int _page = 1;
    int _pageSize = 0;
    const TransformUtil::CriticIcons _icons;
    RequestCanceller::Membership _cancel;
};
