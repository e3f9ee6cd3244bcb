/*
 * Moves a page of recommendations from the response into the model.
 */
#include "controllers/recommendations/RecommendationsResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/RecommendationsModel.h"

RecommendationsResponseCommand::RecommendationsResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<RecommendationsModel>())
{
}

void RecommendationsResponseCommand::execute()
{
    // The total, start index and page size are the response's own, not the values requested.
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
