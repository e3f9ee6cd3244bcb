/*
 * Carries the outcome of a finished call to its listeners as a read-only event. The type string
 * tells a listener which call ended and so what to expect in the QVariant; the parsed XML,
 * address, parameters and status message travel beside it. The fields are set in the constructor
 * and have no setters, and clone() copies them all, so a copy can be passed on under the same
 * type.
 */
#pragma once

#include "framework/Event.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace pugi { class xml_document; }

// The result of one call, typed by the call that ended. The paging numbers of a list result are
// read from the service object that dispatched it.
class NetflixResultEvent : public Event
{
public:
    // Static inline gives the whole program one object per name, though the header is included in
    // many places. Compare types through these constants, since some names and values differ in
    // more than letter case. GENRES_RESULT and GENRE_RESULT are separate types, one letter apart.
    static inline const QString GENRES_RESULT = QStringLiteral("genresResult");
    static inline const QString TV_RATINGS_RESULT = QStringLiteral("tvRatingsResult");
    static inline const QString MPAA_RATINGS_RESULT = QStringLiteral("mpaaRatingsResult");
    static inline const QString QUEUE_AVAILABILITY_RESULT = QStringLiteral("queueAvailabilityResult");
    static inline const QString TITLE_FORMATS_RESULT = QStringLiteral("titleFormatsResult");
    static inline const QString PEOPLE_RESULT = QStringLiteral("peopleResult");
    static inline const QString PERSON_RESULT = QStringLiteral("personResult");
    static inline const QString FILMOGRAPHY_RESULT = QStringLiteral("filmographyResult");
    static inline const QString DISC_QUEUE_RESULT = QStringLiteral("discQueueResult");
    static inline const QString INSTANT_QUEUE_RESULT = QStringLiteral("instantQueueResult");
    static inline const QString UPDATE_DISC_QUEUE_RESULT = QStringLiteral("updateDiscQueueResult");
    static inline const QString UPDATE_INSTANT_QUEUE_RESULT = QStringLiteral("updateInstantQueueResult");
    static inline const QString DELETE_DISC_QUEUE_RESULT = QStringLiteral("deleteDiscQueueResult");
    static inline const QString DELETE_INSTANT_QUEUE_RESULT = QStringLiteral("deleteInstantQueueResult");
    static inline const QString TITLE_RATINGS_RESULT = QStringLiteral("titleRatingsResult");
    // The two title-ratings types and the two rating types below have different strings, so a
    // listener for one does not hear the other.
    static inline const QString GET_ACTUAL_TITLE_RATINGS_RESULT = QStringLiteral("getActualTitleRatingsResult");
    static inline const QString SET_ACTUAL_TITLE_RATINGS_RESULT = QStringLiteral("setActualTitleRatingsResult");
    static inline const QString GET_ACTUAL_RATING_RESULT = QStringLiteral("getActualRatingResult");
    static inline const QString UPDATE_ACTUAL_RATING_RESULT = QStringLiteral("updateActualRatingResult");
    static inline const QString PREDICTED_RATING_RESULT = QStringLiteral("predictedRatingResult");
    static inline const QString AT_HOME_RESULT = QStringLiteral("atHomeResult");
    static inline const QString SHIPPED_RESULT = QStringLiteral("shippedResult");
    static inline const QString WATCHED_RESULT = QStringLiteral("watchedResult");
    static inline const QString RETURNED_RESULT = QStringLiteral("returnedResult");
    static inline const QString TOP_100_RESULT = QStringLiteral("top100Result");
    static inline const QString NEW_RELEASES_RESULT = QStringLiteral("newReleasesResult");
    static inline const QString NEW_INSTANT_RESULT = QStringLiteral("newInstantResult");
    static inline const QString FEED_RESULT = QStringLiteral("feedResult");
    static inline const QString AUTOCOMPLETE_RESULT = QStringLiteral("autoCompleteResult");
    static inline const QString CATALOG_RESULT = QStringLiteral("catalogResult");
    static inline const QString TITLE_RESULT = QStringLiteral("titleResult");
    static inline const QString GENRE_RESULT = QStringLiteral("genreResult");
    static inline const QString ADVANCED_TITLE_RESULT = QStringLiteral("advancedTitleResult");
    static inline const QString RECOMMENDATION_RESULT = QStringLiteral("recommendationResult");
    // The constant says TITLES but the string says title, so a string rebuilt from the constant's
    // name would not match.
    static inline const QString TITLES_STATES_RESULT = QStringLiteral("titleStatesResult");
    static inline const QString USER_FEEDS_RESULT = QStringLiteral("userFeedsResult");
    // This value ends in Complete, not Result; a test on the ending would miss it.
    static inline const QString SERVER_TIME_COMPLETE = QStringLiteral("serverTimeComplete");

    // Only the type is required, and it is not checked against the names above. An event made from
    // a type alone has an invalid QVariant, a null document and empty strings. To give an address
    // for an answer that is not XML, pass nullptr for rawXML.
    NetflixResultEvent(const QString &type, QVariant result = {},
                       std::shared_ptr<const pugi::xml_document> rawXML = nullptr, QString url = {},
                       QVariantMap params = {}, QString statusMessage = {})
        : Event(type), _result(std::move(result)), _rawXML(std::move(rawXML)), _url(std::move(url)),
          _params(std::move(params)), _statusMessage(std::move(statusMessage))
    {
    }

    // An invalid QVariant means that no result was given, so check before converting it.
    const QVariant &result() const { return _result; }
    // The parsed answer; null for answers that are not XML.
    const std::shared_ptr<const pugi::xml_document> &rawXML() const { return _rawXML; }
    const QString &url() const { return _url; }
    const QVariantMap &params() const { return _params; }
    const QString &statusMessage() const { return _statusMessage; }

    // A subclass with fields of its own must override this again, or its clones would be cut down
    // to a NetflixResultEvent.
    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new NetflixResultEvent(*this)); }

private:
    QVariant _result;
    // Clones share this one document, which lives until the last holder lets go; const keeps a
    // listener from changing it for the others.
    std::shared_ptr<const pugi::xml_document> _rawXML;
    QString _url;
    QVariantMap _params;
    QString _statusMessage;
};
