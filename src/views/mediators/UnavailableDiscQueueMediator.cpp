/*
 * Supplies the shared list mediator with the model, view name and event types of the disc queue's
 * unavailable titles.
 */
#include "views/mediators/UnavailableDiscQueueMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/UnavailableDiscQueueModel.h"
#include "utils/ViewUtil.h"
#include "views/UnavailableDiscQueueView.h"

// Model, error, change and loading names must all belong to the same list, or the screen would
// react to another list's events. No label functions are given, so the base's apply.
UnavailableDiscQueueMediator::UnavailableDiscQueueMediator(UnavailableDiscQueueView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<UnavailableDiscQueueModel>(),
                           {
                            .category = ViewUtil::UNAVAILABLE_DISC_QUEUE_VIEW,
                            .errorType = SystemErrorEvent::UNAVAILABLE_DISC_QUEUE_ERROR,
                            .changeType = ModelUpdateEvent::UNAVAILABLE_DISC_QUEUE_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::UNAVAILABLE_DISC_QUEUE_MODEL_LOADING_CHANGE,
                           },
                           injector)
{
}
