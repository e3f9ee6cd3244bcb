/*
 * Reports a failed recommendations request to the model, without reading the error event or
 * keeping a reference to it.
 */
#include "controllers/recommendations/RecommendationsFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/RecommendationsModel.h"

RecommendationsFaultResponseCommand::RecommendationsFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<RecommendationsModel>())
{
}

void RecommendationsFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
