#include "services/RecommendationsService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/UserService.h"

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
    requestTitleStates(_userService, ServiceListResponse::RECOMMENDATIONS_TITLE_STATE_RESPONSE, titles);
}
