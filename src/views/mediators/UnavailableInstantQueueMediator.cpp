/*
 * Supplies the shared list mediator with the model, view name and event types of the instant
 * queue's unavailable titles.
 */
#include "views/mediators/UnavailableInstantQueueMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/UnavailableInstantQueueModel.h"
#include "utils/ViewUtil.h"
#include "views/UnavailableInstantQueueView.h"

// The event types are this queue's own, apart from the disc queue's, so a change in one does not
// refresh the other's screen. Row texts are left to the base.
UnavailableInstantQueueMediator::UnavailableInstantQueueMediator(UnavailableInstantQueueView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<UnavailableInstantQueueModel>(),
                           {
                            .category = ViewUtil::UNAVAILABLE_INSTANT_QUEUE_VIEW,
                            .errorType = SystemErrorEvent::UNAVAILABLE_INSTANT_QUEUE_ERROR,
                            .changeType = ModelUpdateEvent::UNAVAILABLE_INSTANT_QUEUE_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::UNAVAILABLE_INSTANT_QUEUE_MODEL_LOADING_CHANGE,
                           },
                           injector)
{
}
