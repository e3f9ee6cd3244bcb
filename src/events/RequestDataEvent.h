/*
 * Carries a request from a model to the command that serves it, as a type name, a start index and
 * an untyped term. A command keeps a reference to the event and reads these in execute(), so the
 * event has to live until then. Sender and command must agree on what the term holds, since the
 * compiler cannot check it.
 */
#pragma once

#include "framework/Event.h"

#include <QString>
#include <QVariant>

// A model's request for data. The term's kind depends on the type: a search text, a title's id,
// a title (std::shared_ptr<CatalogItemVO>), a genre node or a person.
class RequestDataEvent : public Event
{
public:
    static inline const QString GET_TOKEN = QStringLiteral("getToken");
    static inline const QString GET_USER = QStringLiteral("getUser");
    static inline const QString GET_ACCESS_TOKEN = QStringLiteral("getAccessToken");
    static inline const QString LOGOUT_USER = QStringLiteral("logoutUser");
    // The initial loads have types of their own, apart from getDiscQueueData and
    // getInstantQueueData, so they can be served by other commands.
    static inline const QString INITIAL_LOAD_DISC_QUEUE_DATA = QStringLiteral("initialLoadDiscQueueData");
    static inline const QString INITIAL_LOAD_INSTANT_QUEUE_DATA = QStringLiteral("initialLoadInstantQueueData");
    static inline const QString GET_AT_HOME_DATA = QStringLiteral("getAtHomeData");
    static inline const QString GET_CATALOG_DATA = QStringLiteral("getCatalogData");
    static inline const QString GET_ADVANCED_SEARCH_DATA = QStringLiteral("getAdvancedSearchData");
    static inline const QString GET_DISC_QUEUE_DATA = QStringLiteral("getDiscQueueData");
    static inline const QString GET_INSTANT_QUEUE_DATA = QStringLiteral("getInstantQueueData");
    static inline const QString GET_UNAVAILABLE_DISC_QUEUE_DATA = QStringLiteral("getUnavailableDiscQueueData");
    static inline const QString GET_UNAVAILABLE_INSTANT_QUEUE_DATA = QStringLiteral("getUnavailableInstantQueueData");
    static inline const QString GET_WATCHED_DATA = QStringLiteral("getWatchedData");
    static inline const QString GET_SHIPPED_DATA = QStringLiteral("getShippedData");
    static inline const QString GET_RETURNED_DATA = QStringLiteral("getReturnedData");
    static inline const QString GET_RECOMMENDATIONS_DATA = QStringLiteral("getRecommendationsData");
    static inline const QString GET_TITLE_DATA = QStringLiteral("getTitleData");
    static inline const QString GET_TITLE_SIMILAR_DATA = QStringLiteral("getTitleSimilarData");
    static inline const QString GET_TITLE_STATE_DATA = QStringLiteral("getTitleStateData");
    static inline const QString GET_BROWSE_CATEGORIES_DATA = QStringLiteral("getBrowseCategoriesData");
    static inline const QString GET_BROWSE_DATA = QStringLiteral("getBrowseData");
    static inline const QString GET_MAIN_BROWSE_DATA = QStringLiteral("getMainBrowseData");
    static inline const QString GET_PEOPLE_DATA = QStringLiteral("getPeopleData");
    static inline const QString GET_FILMOGRAPHY_DATA = QStringLiteral("getFilmographyData");
    static inline const QString GET_ROTTEN_TOMATOES_REVIEWS_DATA = QStringLiteral("getRottenTomatoesReviewsData");
    static inline const QString GET_SEASONS_DATA = QStringLiteral("getSeasonsData");
    // The lists that show titles have separate names for their title state requests, apart from
    // getTitleStateData for a single title. The type thus tells which list asked.
    static inline const QString GET_CATALOG_TITLE_STATE_DATA = QStringLiteral("getCatalogTitleStateData");
    static inline const QString GET_TITLE_SIMILAR_TITLE_STATE_DATA = QStringLiteral("getTitleSimilarTitleStateData");
    static inline const QString GET_RECOMMENDATIONS_TITLE_STATE_DATA =
            QStringLiteral("getRecommendationsTitleStateData");
    static inline const QString GET_ADVANCED_SEARCH_TITLE_STATE_DATA =
            QStringLiteral("getAdvancedSearchTitleStateData");
    static inline const QString GET_FILMOGRAPHY_TITLE_STATE_DATA = QStringLiteral("getFilmographyTitleStateData");
    static inline const QString GET_BROWSE_TITLE_STATE_DATA = QStringLiteral("getBrowseTitleStateData");
    static inline const QString GET_FAILURE_LOADING_DATA = QStringLiteral("getFailureLoadingData");
    static inline const QString GET_ROTTEN_TOMATOES_RATING_DATA = QStringLiteral("getRottenTomatoesRatingData");
    // In the text of this name and the next, Imdb comes before Cast or Picture, so go by the
    // constant when searching for uses.
    static inline const QString GET_CAST_IMDB_DATA = QStringLiteral("getImdbCastData");
    static inline const QString GET_PICTURE_IMDB_DATA = QStringLiteral("getImdbPictureData");

    // A request that needs neither index nor term can give the type alone: it then starts at 0
    // with an empty term. The index is stored as given, with no range check.
    explicit RequestDataEvent(const QString &type, int startIndex = 0, QVariant term = {})
        : Event(type), _startIndex(startIndex), _term(std::move(term))
    {
    }

    // Where to start, not how many to fetch: the watched command takes the page size from the user
    // model. With a size of 25 and a start of 50 it asks for 25 titles from index 50.
    int startIndex() const { return _startIndex; }
    // The title state command reads a shared pointer to a title from here; a plain id in its place
    // would convert to null.
    const QVariant &term() const { return _term; }

    // The copy belongs to the caller, and a title in the term is shared with the original event.
    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new RequestDataEvent(*this)); }

private:
    int _startIndex;
    QVariant _term;
};
