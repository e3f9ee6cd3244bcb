#pragma once

#include "framework/EventDispatcher.h"
#include "reviewsapi/TextLoader.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class RottenTomatoesLoader;

namespace reviewsapi { class ServiceFault; }

// The review site's web API: fourteen GETs whose answers are JSON, reported as result and fault
// events on this object. Any number of requests may be in flight, one pooled loader each; a
// finished request's loader is the first the next one takes. Each operation gives the address it
// sent, without its key, or an empty text when it sent nothing (its fault then came already).
class RottenTomatoesService : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString LAST_RESULT_CHANGED = QStringLiteral("lastResultChanged");

    // Each follows the base address; answers are recognised by them.
    static inline const QString MOVIE_SEARCH_TEMPLATE =
            QStringLiteral("/movies.json?q={search-term}&page_limit={results-per-page}&page={page-number}");
    static inline const QString OPENING_MOVIES_TEMPLATE =
            QStringLiteral("/lists/movies/opening.json?limit={num_results}&country={country-code}");
    static inline const QString UPCOMING_MOVIES_TEMPLATE = QStringLiteral(
            "/lists/movies/upcoming.json?page_limit={results_per_page}&page={page_number}&country={country-code}");
    static inline const QString IN_THEATERS_TEMPLATE = QStringLiteral(
            "/lists/movies/in_theaters.json?page_limit={results_per_page}&page={page_number}&country={country-code}");
    static inline const QString BOX_OFFICE_TEMPLATE =
            QStringLiteral("/lists/movies/box_office.json?limit={num-results}&country={country-code}");
    static inline const QString UPCOMING_DVDS_TEMPLATE = QStringLiteral(
            "/lists/dvds/upcoming.json?page_limit={results-per-page}&page={page-number}&country={country-code}");
    static inline const QString NEW_RELEASE_DVDS_TEMPLATE = QStringLiteral(
            "/lists/dvds/new_releases.json?page_limit={results-per-page}&page={page-number}&country={country-code}");
    static inline const QString CURRENT_RELEASE_DVDS_TEMPLATE = QStringLiteral(
            "/lists/dvds/current_releases.json?page_limit={results-per-page}&page={page-number}"
            "&country={country-code}");
    static inline const QString TOP_RENTALS_TEMPLATE =
            QStringLiteral("/lists/dvds/top_rentals.json?limit={num-results}&country={country-code}");
    static inline const QString MOVIE_INFO_TEMPLATE = QStringLiteral("/movies/{movie-id}.json");
    static inline const QString MOVIE_CAST_TEMPLATE = QStringLiteral("/movies/{movie-id}/cast.json");
    static inline const QString MOVIE_CLIPS_TEMPLATE = QStringLiteral("/movies/{movie-id}/clips.json");
    static inline const QString MOVIE_SIMILARS_TEMPLATE = QStringLiteral("/movies/{movie-id}/similar.json");
    static inline const QString MOVIE_REVIEWS_TEMPLATE =
            QStringLiteral("/movies/{movie-id}/reviews.json?review_type={top_critic|all|dvd}"
                           "&page_limit={results-per-page}&page={page-number}&country={country-code}");

    // The longest answer text a fault carries.
    static constexpr int FaultTextLimit = 1000;

    // baseUrl: scheme and host of the site's API and its path, without a trailing "/".
    RottenTomatoesService(QString baseUrl, TextLoaderFactory loaderFactory, QObject *parent = nullptr);
    ~RottenTomatoesService() override;

    // Sent with every request; while empty every operation fails with "API Key Missing".
    QString apikey;

    const QString &baseUrl() const { return _baseUrl; }
    const QVariant &lastResult() const { return _lastResult; }
    int freeLoaderCount() const { return int(_freeLoaders.size()); }
    int loadersInUse() const { return int(_loadersInUse.size()); }

    QString getMoviesByTerm(const QString &term, int resultsPerPage = 30, int page = 1);
    QString getOpeningMovies(int count = 16, const QString &country = QStringLiteral("us"));
    QString getUpcomingMovies(int resultsPerPage = 16, int page = 1, const QString &country = QStringLiteral("us"));
    QString getInTheaterMovies(int resultsPerPage = 16, int page = 1, const QString &country = QStringLiteral("us"));
    QString getBoxOfficeMovies(int resultsPerPage = 16, int page = 1, const QString &country = QStringLiteral("us"));
    QString getTopRentals(int count = 16, const QString &country = QStringLiteral("us"));
    QString getNewReleaseDvd(int resultsPerPage = 16, int page = 1, const QString &country = QStringLiteral("us"));
    QString getCurrentReleaseDvd(int resultsPerPage = 16, int page = 1, const QString &country = QStringLiteral("us"));
    QString getUpcomingDvd(int resultsPerPage = 16, int page = 1, const QString &country = QStringLiteral("us"));

    // The ...ByUrl forms follow only addresses under the base address, without query or fragment;
    // the ...ById forms take an id of letters and digits only. Anything else fails with
    // "Unknown Response" and sends nothing.
    QString getMovieByUrl(const QString &url);
    QString getMovieById(const QString &id);
    QString getMovieCastByUrl(const QString &url);
    QString getMovieCastById(const QString &id);
    QString getMovieClipsByUrl(const QString &url);
    QString getMovieClipsById(const QString &id);
    QString getMovieSimilarsByUrl(const QString &url);
    QString getMovieSimilarsById(const QString &id);
    QString getMovieReviewByUrl(const QString &url, const QString &reviewType = QStringLiteral("top_critic"),
                                int resultsPerPage = 20, int page = 1, const QString &country = QStringLiteral("us"));
    QString getMovieReviewById(const QString &id, const QString &reviewType = QStringLiteral("top_critic"),
                               int resultsPerPage = 20, int page = 1, const QString &country = QStringLiteral("us"));

private:
    struct Query
    {
        QString key;
        QString value;
    };

    QString getPagedList(const QString &path, int resultsPerPage, int page, const QString &country,
                         const QString &linkTemplate, const QString &resultType);
    QString getCountedList(const QString &path, const QString &countKey, int count, const QString &country,
                           const QString &linkTemplate, const QString &resultType);
    QString getMovieResource(const QString &url, const QList<Query> &query, const QString &linkTemplate,
                             const QString &resultType);
    QString movieAddress(const QString &id, const QString &ending);
    bool isUnderBase(const QString &url) const;
    // False, after the fault "API Key Missing", without a key.
    bool checkForKey();
    // Starts the GET of resource + "?apikey=..." + the query; empty, after the fault, without a key.
    QString send(const QString &resource, const QList<Query> &query, const QString &linkTemplate,
                 const QString &resultType);

    RottenTomatoesLoader *takeLoader();
    void returnLoader(RottenTomatoesLoader *loader);

    void onComplete(RottenTomatoesLoader *loader, const QString &text);
    void onIoError(RottenTomatoesLoader *loader, const QString &text);
    void onSecurityError(RottenTomatoesLoader *loader, const QString &text);
    void answerList(RottenTomatoesLoader *loader, const QJsonObject &answer, const QString &member, bool reviews);
    void answer(RottenTomatoesLoader *loader, const QVariant &result, const QString &url, int total);
    void fail(const reviewsapi::ServiceFault &fault, const std::optional<QString> &serviceType,
              const QString &requestUrl);

    const QString _baseUrl;
    const TextLoaderFactory _loaderFactory;
    QVariant _lastResult;
    std::vector<std::unique_ptr<RottenTomatoesLoader>> _loaders;
    QList<RottenTomatoesLoader *> _freeLoaders;
    QList<RottenTomatoesLoader *> _loadersInUse;
};
