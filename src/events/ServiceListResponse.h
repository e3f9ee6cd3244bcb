#pragma once

#include "framework/Event.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// One page of results from an application service. Each result is a shared value object in a
// QVariant; an answer that had no list arrives as an empty one. A service that answers for one
// title or person puts what was asked for in term, so a late answer can be told apart.
class ServiceListResponse : public Event
{
public:
    static inline const QString ADVANCED_RESPONSE = QStringLiteral("advancedResponse");
    static inline const QString AT_HOME_RESPONSE = QStringLiteral("atHomeResponse");
    static inline const QString BROWSE_RESPONSE = QStringLiteral("browseResponse");
    static inline const QString CATALOG_SEARCH_RESPONSE = QStringLiteral("catalogSearchResponse");
    static inline const QString FILMOGRAPHY_RESPONSE = QStringLiteral("filmographyResponse");
    static inline const QString DISC_RESPONSE = QStringLiteral("discResponse");
    static inline const QString INSTANT_RESPONSE = QStringLiteral("instantResponse");
    static inline const QString PERSON_RESPONSE = QStringLiteral("personResponse");
    static inline const QString RECOMMENDATIONS_RESPONSE = QStringLiteral("recommendationsResponse");
    static inline const QString RETURNED_RESPONSE = QStringLiteral("returnedResponse");
    static inline const QString SHIPPED_RESPONSE = QStringLiteral("shippedResponse");
    static inline const QString UNAVAILABLE_DISC_RESPONSE = QStringLiteral("unavailableDiscResponse");
    static inline const QString UNAVAILABLE_INSTANT_RESPONSE = QStringLiteral("unavailableInstantResponse");
    static inline const QString WATCHED_RESPONSE = QStringLiteral("watchedResponse");
    static inline const QString RECOMMENDATIONS_TITLE_STATE_RESPONSE =
            QStringLiteral("recommendationsTitleStateResponse");
    static inline const QString FILMOGRAPHY_TITLE_STATE_RESPONSE = QStringLiteral("filmographyTitleStateResponse");
    static inline const QString BROWSE_TITLE_STATE_RESPONSE = QStringLiteral("browseTitleStateResponse");
    static inline const QString SIMILARS_RESPONSE = QStringLiteral("similarsResponse");
    static inline const QString REVIEWS_RESPONSE = QStringLiteral("reviewsResponse");
    static inline const QString IMDB_CAST_RESPONSE = QStringLiteral("imdbCastResponse");
    static inline const QString IMDB_PICTURES_RESPONSE = QStringLiteral("imdbPicturesResponse");

    ServiceListResponse(const QString &type, QVariantList results, int numberOfResults, int currentIndex,
                        int resultsPerPage, QVariant term = {})
        : Event(type), _results(std::move(results)), _numberOfResults(numberOfResults), _currentIndex(currentIndex),
          _resultsPerPage(resultsPerPage), _term(std::move(term))
    {
    }

    const QVariantList &results() const { return _results; }
    // On the server, not in this page.
    int numberOfResults() const { return _numberOfResults; }
    int currentIndex() const { return _currentIndex; }
    int resultsPerPage() const { return _resultsPerPage; }
    const QVariant &term() const { return _term; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new ServiceListResponse(*this)); }

private:
    QVariantList _results;
    int _numberOfResults;
    int _currentIndex;
    int _resultsPerPage;
    QVariant _term;
};
