/*
 * Reads title, predicted and actual ratings for a list of titles and sets a user's own rating. The
 * operations fill a RatingParams and pass it to a typed call, which names the type, picks the
 * address and goes on to handleServiceLoading(). Once the checks pass, that creates the loader,
 * with a method other than GET only for setting. The answer comes back to formatAndDispatch(),
 * which shapes the result by type(), so the type must stay that of the call being answered.
 */
#include "webapis/services/RatingService.h"

#include "webapis/params/RatingParams.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

std::shared_ptr<RatingParams> RatingService::listParams(const QList<TitleRef> &titleRefs, const QString &expansions)
{
    auto params = std::make_shared<RatingParams>();
    params->titleRefs = titleRefs;
    params->setExpansions(expansions);
    // One page for every title named, so no row is left without its rating.
    params->setMaxResults(int(titleRefs.size()));
    return params;
}

void RatingService::getTitlesRatings(const QList<TitleRef> &titleRefs, const QString &expansions)
{
    titleRatingsService(listParams(titleRefs, expansions));
}

void RatingService::getPredictedRating(const QList<TitleRef> &titleRefs, const QString &expansions)
{
    getPredictedRatingService(listParams(titleRefs, expansions));
}

void RatingService::getActualRating(const QList<TitleRef> &titleRefs, const QString &expansions)
{
    getActualRatingService(listParams(titleRefs, expansions));
}

void RatingService::setActualTitleRatings(const std::shared_ptr<RatingsItemVO> &item, int rating)
{
    auto params = std::make_shared<RatingParams>();
    params->setRating(rating);
    // The item serves twice: as the title being rated and, through ratingItem, as what setTarget()
    // reads to choose between a new rating and a change.
    params->titleRef = item;
    params->ratingItem = item;
    setActualTitleRatingsService(params);
}

// An empty address stands for no subscriber; checkForUser() is asked before it could be used.
QString RatingService::ratingsAddress(const QString &part) const
{
    const std::shared_ptr<NetflixUser> subscriber = user();
    return subscriber ? subscriber->ratingsLink + u'/' + part : QString();
}

// An item that already has a user rating is changed at its own address by PUT; otherwise a new
// rating is POSTed to the common one. Address and method are decided together so that they match,
// though each caller takes only one half.
std::pair<QString, QString> RatingService::setTarget(const std::shared_ptr<ParamsBase> &params) const
{
    const auto *rating = dynamic_cast<const RatingParams *>(params.get());
    const std::shared_ptr<RatingsItemVO> item = rating ? rating->ratingItem : nullptr;
    if (!item || !item->userRating())
        return {ratingsAddress(ACTUAL_RATINGS_PART), POST_REQUEST_METHOD};
    // A rating entry's address with its first "title" turned into "title/actual".
    QString address = item->id();
    // An id of r/title/7 becomes r/title/actual/7; only the first match is replaced, and an id
    // without one is used unchanged.
    const qsizetype at = address.indexOf(TITLES_PART);
    if (at >= 0)
        address.replace(at, TITLES_PART.size(), ACTUAL_RATINGS_PART);
    return {address, PUT_REQUEST_METHOD};
}

void RatingService::titleRatingsService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(ratingsAddress(TITLES_PART), determineParams(std::move(params), TITLE_RATINGS_SERVICE));
}

void RatingService::getPredictedRatingService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(ratingsAddress(PREDICTED_RATINGS_PART),
                         determineParams(std::move(params), PREDICTED_RATING_SERVICE));
}

void RatingService::getActualRatingService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(ratingsAddress(ACTUAL_RATINGS_PART),
                         determineParams(std::move(params), GET_ACTUAL_RATING_SERVICE));
}

void RatingService::setActualTitleRatingsService(std::shared_ptr<ParamsBase> params)
{
    // The record is settled first, because setTarget() reads its ratingItem here for the address
    // and again in handleServiceLoading() for the method; both must see the same record.
    const std::shared_ptr<ParamsBase> record = determineParams(std::move(params), SET_ACTUAL_TITLE_RATINGS_SERVICE);
    handleServiceLoading(setTarget(record).first, record);
}

void RatingService::send(std::shared_ptr<ParamsBase> params)
{
    ServiceBase::send(params);
    // The type is read after the base has taken the parameters; one outside these four sends
    // nothing.
    if (type() == TITLE_RATINGS_SERVICE)
        titleRatingsService(std::move(params));
    else if (type() == PREDICTED_RATING_SERVICE)
        getPredictedRatingService(std::move(params));
    else if (type() == GET_ACTUAL_RATING_SERVICE)
        getActualRatingService(std::move(params));
    else if (type() == SET_ACTUAL_TITLE_RATINGS_SERVICE)
        setActualTitleRatingsService(std::move(params));
}

void RatingService::handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params)
{
    ServiceBase::handleServiceLoading(address, params);
    if (!checkForUser())
        return;
    // The ratings link and a rating's id come from answers.
    if (!checkForApiOrigin(address))
        return;
    const QString method = type() == SET_ACTUAL_TITLE_RATINGS_SERVICE ? setTarget(params).second : GET_REQUEST_METHOD;
    createLoader(address, params, {}, method);
}

void RatingService::formatAndDispatch(const Answer &answer)
{
    ServiceBase::formatAndDispatch(answer);
    QVariant result;
    if (type() == SET_ACTUAL_TITLE_RATINGS_SERVICE) {
        // The rating of the call this answer belongs to, whatever the body holds.
        const auto *params = dynamic_cast<const RatingParams *>(request.get());
        // A stored request that is not a RatingParams reports 0.
        result = params ? params->rating() : 0;
    } else if (type() == TITLE_RATINGS_SERVICE || type() == PREDICTED_RATING_SERVICE
               || type() == GET_ACTUAL_RATING_SERVICE) {
        // The three reads share one answer form, so the dispatched type is what tells a listener
        // which kind of rating was asked for.
        result = QVariant::fromValue(NetflixXMLUtilV2::handleEntries<RatingsItemVO>(answer, answer->document_element(), "ratings_item"));
    } else {
        return;
    }
    setLastNetflixResult(result);
    dispatchResult(result, type(), answer);
}
