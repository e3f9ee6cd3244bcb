/*
 * Sets up the shared read-only list mediator for the discs at home. The constructor passes the
 * model, the view name, the event types for errors, changes and loading, and two label functions,
 * one for each layout; the base class does the rest.
 */
#include "views/mediators/AtHomeMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/AtHomeModel.h"
#include "utils/ViewUtil.h"
#include "views/AtHomeView.h"

AtHomeMediator::AtHomeMediator(AtHomeView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<AtHomeModel>(),
                           {
                            .category = ViewUtil::AT_HOME_VIEW,
                            .errorType = SystemErrorEvent::AT_HOME_ERROR,
                            .changeType = ModelUpdateEvent::AT_HOME_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::AT_HOME_MODEL_LOADING_CHANGE,
                            .verticalText = &LabelUtil::subAtHomeHeadlineMultilineLabelFunction,
                            .horizontalText = &LabelUtil::subAtHomeHeadlineSinglelineLabelFunction,
                           },
                           injector)
{
}
