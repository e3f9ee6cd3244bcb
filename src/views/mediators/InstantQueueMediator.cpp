/*
 * Configures the shared list queue mediator for the instant queue by handing it that queue's model
 * and a set of event types; the class adds no behaviour of its own here.
 */
#include "views/mediators/InstantQueueMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"
#include "utils/ViewUtil.h"
#include "views/InstantQueueView.h"

// Designated initializers must follow the order in which the fields are declared. The event types
// have to stay those of the instant queue, since they tie the base to this queue's notices. The
// row text is the address of a label function, which the base receives uncalled.
InstantQueueMediator::InstantQueueMediator(InstantQueueView &view, Injector &injector)
    : ListQueueMediatorBase(view, injector.get<InstantQueueModel>(),
                            {
                             .category = ViewUtil::INSTANT_QUEUE_VIEW,
                             .errorType = SystemErrorEvent::INSTANT_QUEUE_ERROR,
                             .changeType = ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE,
                             .loadingType = ModelUpdateEvent::INSTANT_QUEUE_MODEL_LOADING_CHANGE,
                             .dirtyType = ModelUpdateEvent::INSTANT_QUEUE_DIRTY,
                             .moveType = SetDataEvent::SET_TITLE_TO_INSTANT_QUEUE,
                             .removeType = SetDataEvent::REMOVE_TITLE_FROM_INSTANT_QUEUE,
                             .rowText = &LabelUtil::subInstantHeadlineMultilineLabelFunction,
                            },
                            injector)
{
}
