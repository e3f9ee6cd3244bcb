/*
 * Carries a catalog item pointer and a loose value under a type string, so one class serves for
 * orders, notices and outcomes. A listener tells them apart by type(), not by class. Either part
 * of the payload may be absent, and nothing here ties a given type to a given payload, so sender
 * and listener have to agree on it. There are no setters: what the constructor stores is what each
 * listener of a dispatch reads and what clone() copies.
 */
#pragma once

#include "framework/Event.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QString>
#include <QVariant>

#include <memory>

// A change to apply, a change applied, or a single result or failure. The item is shared with its
// sender, so a change made through it is seen by every holder.
class SetDataEvent : public Event
{
public:
    // The text is the key under which a dispatcher files listeners, so two constants with equal
    // text on one bus would reach the same listeners.
    static inline const QString CLEAR_MODELS = QStringLiteral("clearModels");
    static inline const QString CANCEL_SIGN_IN_REQUESTS = QStringLiteral("cancelSignInRequests");
    static inline const QString SET_TITLE_STATE = QStringLiteral("setTitleState");
    static inline const QString SET_TITLE_RATING = QStringLiteral("setTitleRatingData");
    // This and ADDED_TITLE_TO_INSTANT_QUEUE are separate keys: a listener on one hears nothing of
    // the other.
    static inline const QString SET_TITLE_TO_INSTANT_QUEUE = QStringLiteral("setTitleToInstantQueue");
    static inline const QString SET_TITLE_TO_DISC_QUEUE = QStringLiteral("setTitleToDiscQueue");
    static inline const QString REMOVE_TITLE_FROM_INSTANT_QUEUE = QStringLiteral("removeTitleFromInstantQueue");
    static inline const QString REMOVE_TITLE_FROM_DISC_QUEUE = QStringLiteral("removeTitleFromDiscQueue");
    static inline const QString ADDED_TITLE_TO_INSTANT_QUEUE = QStringLiteral("addedTitleToInstantQueue");
    static inline const QString ADDED_TITLE_TO_DISC_QUEUE = QStringLiteral("addedTitleToDiscQueue");
    static inline const QString REMOVED_TITLE_FROM_INSTANT_QUEUE = QStringLiteral("removedTitleFromInstantQueue");
    static inline const QString REMOVED_TITLE_FROM_DISC_QUEUE = QStringLiteral("removedTitleFromDiscQueue");
    static inline const QString CHANGE_TITLE_TYPE = QStringLiteral("changeTitleType");
    static inline const QString SET_DISC_QUEUE_DIRTY = QStringLiteral("setDiscQueueDirty");
    static inline const QString SET_INSTANT_QUEUE_DIRTY = QStringLiteral("setInstantQueueDirty");
    static inline const QString SET_RATING_MODEL_COMPLETE = QStringLiteral("setRatingModelComplete");
    static inline const QString SET_RATING_COMPLETE = QStringLiteral("setRatingComplete");
    static inline const QString SET_RATING_FAILED = QStringLiteral("setRatingFailed");
    // A title request superseded on its client object before it answered; the value is the
    // title's netflixId.
    static inline const QString TITLE_REQUEST_CANCELLED = QStringLiteral("titleRequestCancelled");
    static inline const QString SET_ROTTEN_TOMATOES_RATING_COMPLETE = QStringLiteral("setRottenTomatoesRatingComplete");
    static inline const QString SET_SEASONS_COMPLETE = QStringLiteral("setSeasonsComplete");
    static inline const QString SET_SEASONS_FAILED = QStringLiteral("setSeasonsFailed");

    // Explicit because both later arguments have defaults; without it a bare QString would convert
    // silently into an event.
    explicit SetDataEvent(const QString &type, std::shared_ptr<CatalogItemVO> catalogItem = nullptr,
                          QVariant value = {})
        : Event(type), _catalogItem(std::move(catalogItem)), _value(std::move(value))
    {
    }

    // Null when the sender gave no item, so test it before use. The const covers the pointer, not
    // the item behind it.
    const std::shared_ptr<CatalogItemVO> &catalogItem() const { return _catalogItem; }
    // An invalid QVariant when none was given. Its toInt() is 0 as well, so only isValid() tells
    // an absent value from a real 0.
    const QVariant &value() const { return _value; }

    // Copies the pointer, not the item: a count of 1 becomes 2, and a kept clone holds the item
    // alive and shows later changes to it. Without this override the base clone() would return a
    // plain Event with no payload.
    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new SetDataEvent(*this)); }

private:
    std::shared_ptr<CatalogItemVO> _catalogItem;
    QVariant _value;
};
