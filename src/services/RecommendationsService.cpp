/*
 * Requests recommended titles page by page, and title states for rows the caller already has. Each
 * call hands the base class helper its own client member with the result type to expect, and both
 * answers go out as list responses.
 */
#include "services/RecommendationsService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/params/TitleRef.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/TitleStateVO.h"

RecommendationsService::RecommendationsService(EventDispatcher &bus, RequestCanceller &canceller)
    : ListServiceBase(bus, canceller, SystemErrorEvent::RECOMMENDATIONS_ERROR)
{
}

RecommendationsService::~RecommendationsService() = default;

void RecommendationsService::getRecommendationItems(int startIndex, int maxResults, const QString &expansions)
{
    listObject<CatalogItemVO>(_service, NetflixResultEvent::RECOMMENDATION_RESULT,
                              ServiceListResponse::RECOMMENDATIONS_RESPONSE)
            .getRecommendedTitles(startIndex, maxResults, expansions);
}

void RecommendationsService::getRecommendationsTitleStates(const QVariantList &titles)
{
    QList<TitleRef> refs;
    refs.reserve(titles.size());
    // A row that holds no catalog item converts to a null pointer and is still appended, so the
    // request keeps one entry for each row.
    for (const QVariant &title : titles)
        refs.append(title.value<std::shared_ptr<CatalogItemVO>>());
    apiObject<UserService>(_userService, NetflixResultEvent::TITLES_STATES_RESULT,
                           [this](const UserService &, const QVariant &result) {
                               const QVariantList states = toResults<TitleStateVO>(result);
                               // The states form one complete list, not a page: 20 states give the
                               // numbers 20, 0 and 20.
                               respond(ServiceListResponse::RECOMMENDATIONS_TITLE_STATE_RESPONSE, states,
                                       int(states.size()), 0, int(states.size()));
                           })
            .getTitlesStates(refs);
}
