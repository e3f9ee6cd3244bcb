/*
 * Takes the rows now held by the recommendations model and requests their title states.
 */
#include "controllers/recommendations/GetRecommendationsTitleStatesCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/RecommendationsModel.h"
#include "services/RecommendationsService.h"

GetRecommendationsTitleStatesCommand::GetRecommendationsTitleStatesCommand(const RequestDataEvent &, Injector &injector)
    : _service(injector.get<RecommendationsService>()), _model(injector.get<RecommendationsModel>())
{
}

void GetRecommendationsTitleStatesCommand::execute()
{
    // If the model has no list, an empty one is sent on and the service decides what to do.
    _service.getRecommendationsTitleStates(_model.list().value_or(QVariantList()));
}
