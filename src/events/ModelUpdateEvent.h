/*
 * Carries a change notice from a model to its listeners as a type name and one QVariant. The
 * constants are the names: the sender passes one to the constructor and the listener must use the
 * same one. Many come in pairs, one for the data and one for the loading flag; these are separate
 * types, so code that needs both has to listen for both. The value has no setter, and clone()
 * makes a copy that can outlive the event.
 */
#pragma once

#include "framework/Event.h"

#include <QString>
#include <QVariant>

// A model's notice that its data or one of its flags changed, and the session's notices.
// Listeners read the sender's accessors; value is only what the sender had at hand.
class ModelUpdateEvent : public Event
{
public:
    // The session.
    static inline const QString TOKEN_MODEL_LOADING_CHANGE = QStringLiteral("tokenModelLoadingChange");
    static inline const QString TOKEN_MODEL_CHANGE = QStringLiteral("tokenModelChange");
    // The token and the access token have a pair of names each, alike but for the prefix. A mix-up
    // compiles and listens for the wrong notice.
    static inline const QString ACCESS_TOKEN_MODEL_LOADING_CHANGE = QStringLiteral("accessTokenModelLoadingChange");
    static inline const QString ACCESS_TOKEN_MODEL_CHANGE = QStringLiteral("accessTokenModelChange");
    static inline const QString USER_MODEL_LOADING_CHANGE = QStringLiteral("userModelLoadingChange");
    static inline const QString USER_MODEL_CHANGE = QStringLiteral("userModelChange");
    // Has no loading name beside it, unlike the token and user notices above.
    static inline const QString FAILURE_NOTICE_MODEL_CHANGE = QStringLiteral("failureNoticeModelChange");
    static inline const QString NEEDS_LOGIN = QStringLiteral("needsLogin");
    static inline const QString LOADING_COMPLETE = QStringLiteral("loadingComplete");
    static inline const QString LOGOUT_COMPLETE = QStringLiteral("logoutComplete");

    // The list models: a data notice and a loading notice each.
    static inline const QString AT_HOME_MODEL_CHANGE = QStringLiteral("atHomeModelChange");
    static inline const QString AT_HOME_MODEL_LOADING_CHANGE = QStringLiteral("atHomeModelLoadingChange");
    static inline const QString CATALOG_MODEL_CHANGE = QStringLiteral("catalogModelChange");
    static inline const QString CATALOG_MODEL_LOADING_CHANGE = QStringLiteral("catalogModelLoadingChange");
    static inline const QString ADVANCED_SEARCH_MODEL_CHANGE = QStringLiteral("advancedSearchModelChange");
    static inline const QString ADVANCED_SEARCH_MODEL_LOADING_CHANGE =
            QStringLiteral("advancedSearchModelLoadingChange");
    static inline const QString DISC_QUEUE_MODEL_CHANGE = QStringLiteral("discQueueModelChange");
    static inline const QString DISC_QUEUE_MODEL_LOADING_CHANGE = QStringLiteral("discQueueModelLoadingChange");
    static inline const QString INSTANT_QUEUE_MODEL_CHANGE = QStringLiteral("instantQueueModelChange");
    static inline const QString INSTANT_QUEUE_MODEL_LOADING_CHANGE = QStringLiteral("instantQueueModelLoadingChange");
    // Unavailable entries have names apart from those of the disc and instant queues. A view that
    // shows a queue with its unavailable entries needs both sets of notices.
    static inline const QString UNAVAILABLE_DISC_QUEUE_MODEL_CHANGE = QStringLiteral("unavailableDiscQueueModelChange");
    static inline const QString UNAVAILABLE_DISC_QUEUE_MODEL_LOADING_CHANGE =
            QStringLiteral("unavailableDiscQueueModelLoadingChange");
    static inline const QString UNAVAILABLE_INSTANT_QUEUE_MODEL_CHANGE =
            QStringLiteral("unavailableInstantQueueModelChange");
    static inline const QString UNAVAILABLE_INSTANT_QUEUE_MODEL_LOADING_CHANGE =
            QStringLiteral("unavailableInstantQueueModelLoadingChange");
    static inline const QString WATCHED_MODEL_CHANGE = QStringLiteral("watchedModelChange");
    static inline const QString WATCHED_MODEL_LOADING_CHANGE = QStringLiteral("watchedModelLoadingChange");
    static inline const QString SHIPPED_MODEL_CHANGE = QStringLiteral("shippedModelChange");
    static inline const QString SHIPPED_MODEL_LOADING_CHANGE = QStringLiteral("shippedModelLoadingChange");
    static inline const QString RETURNED_MODEL_CHANGE = QStringLiteral("returnedModelChange");
    static inline const QString RETURNED_MODEL_LOADING_CHANGE = QStringLiteral("returnedModelLoading");
    static inline const QString RECOMMENDATIONS_MODEL_CHANGE = QStringLiteral("recommendationsModelChange");
    static inline const QString RECOMMENDATIONS_MODEL_LOADING_CHANGE =
            QStringLiteral("recommendationsModelLoadingChange");
    // Browse categories, browse and, further down, browse subcategories are three families with
    // similar names, each with its own data and loading notice.
    static inline const QString BROWSE_CATEGORIES_MODEL_CHANGE = QStringLiteral("browseCategoriesModelChange");
    static inline const QString BROWSE_CATEGORIES_MODEL_LOADING_CHANGE =
            QStringLiteral("browseCategoriesModelLoadingChange");
    static inline const QString BROWSE_MODEL_CHANGE = QStringLiteral("browseModelChange");
    static inline const QString BROWSE_MODEL_LOADING_CHANGE = QStringLiteral("browseModelLoadingChange");
    static inline const QString PEOPLE_MODEL_CHANGE = QStringLiteral("peopleModelChange");
    static inline const QString PEOPLE_MODEL_LOADING_CHANGE = QStringLiteral("peopleModelLoadingChange");
    static inline const QString FILMOGRAPHY_MODEL_CHANGE = QStringLiteral("filmographyModelChange");
    static inline const QString FILMOGRAPHY_MODEL_LOADING_CHANGE = QStringLiteral("filmographyModelLoadingChange");
    static inline const QString ROTTEN_TOMATOES_REVIEWS_MODEL_CHANGE =
            QStringLiteral("rottenTomatoesReviewsModelChange");
    static inline const QString ROTTEN_TOMATOES_REVIEWS_MODEL_LOADING_CHANGE =
            QStringLiteral("rottenTomatoesReviewsModelLoadingChange");
    static inline const QString SEASONS_MODEL_CHANGE = QStringLiteral("seasonsModelChange");
    static inline const QString SEASONS_MODEL_LOADING_CHANGE = QStringLiteral("seasonsModelLoadingChange");
    // A different type from selectedTitleChange below; listening for one does not bring the other.
    static inline const QString TITLE_MODEL_CHANGE = QStringLiteral("titleModelChange");
    static inline const QString TITLE_MODEL_LOADING_CHANGE = QStringLiteral("titleModelLoadingChange");
    static inline const QString SERVER_TIME_MODEL_CHANGE = QStringLiteral("serverTimeModelChange");
    static inline const QString SERVER_TIME_MODEL_LOADING_CHANGE = QStringLiteral("serverTimeModelLoadingChange");
    static inline const QString BROWSE_SUB_CATEGORIES_MODEL_CHANGE = QStringLiteral("browseSubCategoriesModelChange");
    static inline const QString BROWSE_SUB_CATEGORIES_MODEL_LOADING_CHANGE =
            QStringLiteral("browseSubCategoriesModelLoadingChange");

    // The other notices.
    static inline const QString SELECTED_CATEGORY_CHANGE = QStringLiteral("selectedCategoryChange");
    static inline const QString SELECTED_TITLE_CHANGE = QStringLiteral("selectedTitleChange");
    // From here to titleCastModelChange each part of a title has its own data notice and no
    // loading notice, so a listener can refresh one part without reacting to the others.
    static inline const QString TITLE_IMDB_CAST_MODEL_CHANGE = QStringLiteral("titleImdbCastModelChange");
    static inline const QString TITLE_IMDB_PICTURE_MODEL_CHANGE = QStringLiteral("titleImdbPictureModelChange");
    static inline const QString ROTTEN_TOMATO_SCORE_CHANGE = QStringLiteral("rottenTomatoScoreChange");
    static inline const QString TITLE_SIMILARS_MODEL_CHANGE = QStringLiteral("titleSimilarsModelChange");
    static inline const QString TITLE_STATE_MODEL_CHANGE = QStringLiteral("titleStateModelChange");
    static inline const QString TITLE_RATING_MODEL_CHANGE = QStringLiteral("titleRatingModelChange");
    static inline const QString TITLE_CAST_MODEL_CHANGE = QStringLiteral("titleCastModelChange");
    // The dirty names are types of their own, apart from the change notices of the same queues and
    // of the title state.
    static inline const QString DISC_QUEUE_DIRTY = QStringLiteral("discQueueDirty");
    static inline const QString INSTANT_QUEUE_DIRTY = QStringLiteral("instantQueueDirty");
    static inline const QString TITLE_STATE_DIRTY = QStringLiteral("titleStateDirty");

    // The value has no default, so a sender with nothing at hand passes an empty QVariant. The
    // type is a plain string that is not checked here: a misspelt literal would compile, which is
    // why senders should use the constants.
    ModelUpdateEvent(const QString &type, QVariant value) : Event(type), _value(std::move(value)) { }

    // The reference lasts no longer than the event; a listener that needs the value later must
    // copy it.
    const QVariant &value() const { return _value; }

    // The caller owns the copy. If the value holds a shared pointer, the event and its clone point
    // to the same object, so a change made through one is seen through the other.
    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new ModelUpdateEvent(*this)); }

private:
    // A reader must ask for the type that was stored. With the int 3 inside, toInt() gives 3,
    // while asking for a shared pointer to a title gives null.
    QVariant _value;
};
