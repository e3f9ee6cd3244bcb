/*
 * Pairs a service fault with optional text under a type string that tells which work failed. A
 * receiver picks failures by type, shows details() when it has text and otherwise turns to
 * fault(). Both are stored by value and have no setters, so each listener in a dispatch reads the
 * same failure.
 */
#pragma once

#include "framework/Event.h"
#include "webapis/vo/ServiceFault.h"

#include <QString>

// A failure of one service or one screen's work. details is the sentence for the user; it may be
// empty, so a receiver falls back on the fault itself.
class SystemErrorEvent : public Event
{
public:
    // The dispatcher has no wildcard, so a receiver that handles several kinds of failure
    // registers once for each of these strings.
    static inline const QString AUTH_ERROR = QStringLiteral("authError");
    static inline const QString ACCESS_TOKEN_ERROR = QStringLiteral("accessTokenError");
    static inline const QString USER_ERROR = QStringLiteral("userError");
    static inline const QString TIME_ERROR = QStringLiteral("timeError");
    // The sign-in is not kept beyond this run.
    static inline const QString SECRET_STORE_ERROR = QStringLiteral("secretStoreError");
    static inline const QString AT_HOME_ERROR = QStringLiteral("atHomeError");
    // Types are compared whole, not by prefix: a listener here is not called for
    // BROWSE_SUB_CATEGORY_ERROR, which needs a registration of its own.
    static inline const QString BROWSE_CATEGORY_ERROR = QStringLiteral("browseCategoryError");
    static inline const QString BROWSE_SUB_CATEGORY_ERROR = QStringLiteral("browseSubCategoryError");
    static inline const QString CATALOG_ITEM_ERROR = QStringLiteral("catalogItemError");
    static inline const QString CATALOG_ITEM_RATING_ERROR = QStringLiteral("catalogItemRatingError");
    static inline const QString CREDITS_ERROR = QStringLiteral("creditsError");
    static inline const QString DISC_QUEUE_ERROR = QStringLiteral("discQueueError");
    static inline const QString INSTANT_QUEUE_ERROR = QStringLiteral("instantQueueError");
    static inline const QString UNAVAILABLE_DISC_QUEUE_ERROR = QStringLiteral("unavailableDiscQueueError");
    static inline const QString UNAVAILABLE_INSTANT_QUEUE_ERROR = QStringLiteral("unavailableInstantQueueError");
    static inline const QString LOGIN_ERROR = QStringLiteral("loginError");
    static inline const QString LOADING_ERROR = QStringLiteral("loadingError");
    static inline const QString RECOMMENDATIONS_ERROR = QStringLiteral("recommendationsError");
    static inline const QString RETURNED_ERROR = QStringLiteral("returnedError");
    static inline const QString SEARCH_ERROR = QStringLiteral("searchError");
    static inline const QString ADVANCED_SEARCH_ERROR = QStringLiteral("advancedSearchError");
    static inline const QString SHIPPED_ERROR = QStringLiteral("shippedError");
    static inline const QString TITLES_BY_CATEGORY_ERROR = QStringLiteral("titlesByCategoryError");
    static inline const QString WATCHED_ERROR = QStringLiteral("watchedError");
    static inline const QString PEOPLE_ERROR = QStringLiteral("peopleError");
    static inline const QString FILMOGRAPHY_ERROR = QStringLiteral("filmographyError");
    static inline const QString REVIEWS_ERROR = QStringLiteral("reviewsError");
    static inline const QString SEASONS_ERROR = QStringLiteral("seasonsError");

    // The fault has no default, so a sender must supply one even when it also has a sentence to
    // show. Both arguments are taken by value and moved in, so a caller that is done with them can
    // pass them with std::move and save a copy.
    SystemErrorEvent(const QString &type, ServiceFault fault, QString details = {})
        : Event(type), _fault(std::move(fault)), _details(std::move(details))
    {
    }

    // Refers into the event, which is often a temporary that ends with the dispatch. A receiver
    // that needs the fault later copies it or keeps a clone().
    const ServiceFault &fault() const { return _fault; }
    // Test with isEmpty(), not isNull(): an omitted argument gives a null string, while a sender
    // passing "" gives one that is empty but not null.
    const QString &details() const { return _details; }

    // Keeps the class as well as the data. Command rows compare typeid and member-function
    // listeners use dynamic_cast, so a plain Event sent on in its place would match neither.
    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new SystemErrorEvent(*this)); }

private:
    ServiceFault _fault;
    QString _details;
};
