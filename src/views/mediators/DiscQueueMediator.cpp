/*
 * Configures the shared list queue mediator for discs by handing it the disc queue model and a set
 * of event types; the class adds no behaviour of its own here.
 */
#include "views/mediators/DiscQueueMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"
#include "utils/ViewUtil.h"
#include "views/DiscQueueView.h"

// Designated initializers must follow the order in which the fields are declared. The event types
// have to stay those of the disc queue, since they tie the base to this queue's notices. The row
// text is the address of a label function, not a finished text.
DiscQueueMediator::DiscQueueMediator(DiscQueueView &view, Injector &injector)
    : ListQueueMediatorBase(view, injector.get<DiscQueueModel>(),
                            {
                             .category = ViewUtil::DISC_QUEUE_VIEW,
                             .errorType = SystemErrorEvent::DISC_QUEUE_ERROR,
                             .changeType = ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE,
                             .loadingType = ModelUpdateEvent::DISC_QUEUE_MODEL_LOADING_CHANGE,
                             .dirtyType = ModelUpdateEvent::DISC_QUEUE_DIRTY,
                             .moveType = SetDataEvent::SET_TITLE_TO_DISC_QUEUE,
                             .removeType = SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE,
                             .rowText = &LabelUtil::subDiscHeadlineMultilineLabelFunction,
                            },
                            injector)
{
}
