/*
 * Sets up the shared list for critic reviews and ties its requests to the movie held:
 * getModelData() passes on only with a movie, which requestTerm() then supplies.
 */
#include "models/RottenTomatoesReviewsModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "reviewsapi/vos/MovieVO.h"

using namespace Qt::StringLiterals;

RottenTomatoesReviewsModel::RottenTomatoesReviewsModel(EventDispatcher &bus, KeyValueStore &store,
                                                       const UserModel &settings, const Clock &clock)
    : ListModelBase({u"RottenTomatoesReviews"_s, RequestDataEvent::GET_ROTTEN_TOMATOES_REVIEWS_DATA,
                     ModelUpdateEvent::ROTTEN_TOMATOES_REVIEWS_MODEL_CHANGE,
                     ModelUpdateEvent::ROTTEN_TOMATOES_REVIEWS_MODEL_LOADING_CHANGE},
                    bus, store, settings, clock)
{
}

void RottenTomatoesReviewsModel::getModelData(int startIndex)
{
    if (_movie)
        ListModelBase::getModelData(startIndex);
}

QVariant RottenTomatoesReviewsModel::requestTerm() const
{
    // Wraps the shared pointer itself, so a receiver has to unpack std::shared_ptr<MovieVO>.
    return QVariant::fromValue(_movie);
}
