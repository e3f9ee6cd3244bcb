#pragma once

#include "framework/Event.h"

#include <QString>
#include <QVariant>

// A successful answer of the review-site client: the converted result (one record or a list of
// them), the address it belongs to, and the total the answer gives. requestUrl is the address the
// request went to, without its key, so a caller can tell its own requests apart.
class RottenTomatoesResultEvent : public Event
{
public:
    static inline const QString RESULT = QStringLiteral("result");
    static inline const QString MOVIE_SEARCH_RESULT = QStringLiteral("movieSearchResult");
    static inline const QString OPENING_MOVIES_RESULT = QStringLiteral("openingMoviesResult");
    static inline const QString UPCOMING_MOVIES_RESULT = QStringLiteral("upcomingMoviesResult");
    static inline const QString IN_THEATERS_RESULT = QStringLiteral("inTheatersResult");
    static inline const QString BOX_OFFICE_RESULT = QStringLiteral("boxOfficeResult");
    static inline const QString UPCOMING_DVDS_RESULT = QStringLiteral("upcomingDvdsResult");
    static inline const QString NEW_RELEASE_DVDS_MOVIES_RESULT = QStringLiteral("newReleaseDvdsResult");
    static inline const QString CURRENT_RELEASE_DVDS_MOVIES_RESULT = QStringLiteral("currentReleaseDvdsResult");
    static inline const QString TOP_RENTALS_RESULT = QStringLiteral("topRentalsResult");
    static inline const QString MOVIE_INFO_RESULT = QStringLiteral("movieInfoResult");
    static inline const QString MOVIE_CAST_RESULT = QStringLiteral("movieCastResult");
    static inline const QString MOVIE_REVIEWS_RESULT = QStringLiteral("movieReviewsResult");
    static inline const QString MOVIE_SIMILARS_RESULT = QStringLiteral("movieSimilarsResult");
    static inline const QString MOVIE_CLIPS_RESULT = QStringLiteral("movieClipsResult");

    RottenTomatoesResultEvent(const QString &type, QVariant result, QString url, int total, QString requestUrl)
        : Event(type), _result(std::move(result)), _url(std::move(url)), _total(total),
          _requestUrl(std::move(requestUrl))
    {
    }

    const QVariant &result() const { return _result; }
    const QString &url() const { return _url; }
    int total() const { return _total; }
    const QString &requestUrl() const { return _requestUrl; }

    std::unique_ptr<Event> clone() const override
    {
        return std::unique_ptr<Event>(new RottenTomatoesResultEvent(*this));
    }

private:
    QVariant _result;
    QString _url;
    int _total;
    QString _requestUrl;
};
