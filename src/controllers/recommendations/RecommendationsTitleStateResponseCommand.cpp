/*
 * Passes the result rows of a service answer to the recommendations model as title states. Only
 * the rows go over, without the total or page position the answer may carry.
 */
#include "controllers/recommendations/RecommendationsTitleStateResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/RecommendationsModel.h"

RecommendationsTitleStateResponseCommand::RecommendationsTitleStateResponseCommand(const ServiceListResponse &event,
                                                                                   Injector &injector)
    : _event(event), _model(injector.get<RecommendationsModel>())
{
}

void RecommendationsTitleStateResponseCommand::execute()
{
    _model.setModelWithTitleStates(_event.results());
}
