/*
 * Supplies the shared list mediator with the model, view name and event types of the
 * recommendations screen.
 */
#include "views/mediators/RecommendationsMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/RecommendationsModel.h"
#include "utils/ViewUtil.h"
#include "views/RecommendationsView.h"

// The two label functions are left out of the row of names, so they stay empty and the rows keep
// the base's texts.
RecommendationsMediator::RecommendationsMediator(RecommendationsView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<RecommendationsModel>(),
                           {
                            .category = ViewUtil::RECOMMENDATIONS_VIEW,
                            .errorType = SystemErrorEvent::RECOMMENDATIONS_ERROR,
                            .changeType = ModelUpdateEvent::RECOMMENDATIONS_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::RECOMMENDATIONS_MODEL_LOADING_CHANGE,
                           },
                           injector)
{
}
