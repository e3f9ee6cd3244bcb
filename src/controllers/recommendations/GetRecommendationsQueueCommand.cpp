/*
 * Requests one page of recommendations, combining the event's start index with the user's page
 * size and expansions.
 */
#include "controllers/recommendations/GetRecommendationsQueueCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/RecommendationsService.h"
#include "webapis/vo/CatalogItemVO.h"

GetRecommendationsQueueCommand::GetRecommendationsQueueCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<RecommendationsService>()), _userModel(injector.get<UserModel>())
{
}

void GetRecommendationsQueueCommand::execute()
{
    // The settings are read at each run, so a changed page size applies from the next request. The
    // user's expansions follow the fixed one after a comma.
    _service.getRecommendationItems(_event.startIndex(), _userModel.requestCount(),
                                    CatalogItemVO::EXPAND_RECOMMENDATION_ITEM + u',' + _userModel.getListExpansions());
}
