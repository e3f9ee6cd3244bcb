/*
 * Reads and writes a title's rating through a RatingService made for that one call. Both functions
 * register a listener before they send the request, then run Qt's event loop until the listener
 * sets a flag or WaitMs has passed.
 */
#include "support/ServedRatings.h"
#include "support/Wait.h"

#include "webapis/events/NetflixResultEvent.h"
#include "webapis/params/TitleRef.h"
#include "webapis/services/RatingService.h"
#include "webapis/vo/RatingsItemVO.h"

#include <QTest>

namespace ServedRatings {

int servedRating(const QString &netflixId)
{
    RatingService ratings;
    QList<std::shared_ptr<RatingsItemVO>> entries;
    bool answered = false;
    const int owner = 0;
    ratings.addEventListener(NetflixResultEvent::GET_ACTUAL_RATING_RESULT, &owner, [&](const Event &event) {
        entries = static_cast<const NetflixResultEvent &>(event).result().value<QList<std::shared_ptr<RatingsItemVO>>>();
        answered = true;
    });
    ratings.getActualRating({TitleRef(netflixId)});
    // A timeout and an answer without entries both end here; an entry that has no user rating
    // gives 0 below instead.
    if (!QTest::qWaitFor([&] { return answered; }, WaitMs) || entries.isEmpty())
        return -100;
    return entries.first()->userRating().value_or(0);
}

bool rateElsewhere(const QString &netflixId, int rating)
{
    RatingService ratings;
    bool answered = false;
    const int owner = 0;
    ratings.addEventListener(NetflixResultEvent::SET_ACTUAL_TITLE_RATINGS_RESULT, &owner,
                             [&](const Event &) { answered = true; });
    auto unrated = std::make_shared<RatingsItemVO>();
    unrated->netflixId() = netflixId;
    ratings.setActualTitleRatings(unrated, rating);
    // There is no listener for faults, so a request that ends without the result event costs the
    // full WaitMs and gives false.
    return QTest::qWaitFor([&] { return answered; }, WaitMs);
}

} // namespace ServedRatings
