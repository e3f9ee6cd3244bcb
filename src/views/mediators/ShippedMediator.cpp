/*
 * Supplies the shared list mediator with the model, view name, event types and row texts of the
 * shipped discs screen.
 */
#include "views/mediators/ShippedMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/ShippedModel.h"
#include "utils/ViewUtil.h"
#include "views/ShippedView.h"

// The rental history label functions take the place of the base's: vertical rows get the multiline
// text, horizontal rows the single-line one.
ShippedMediator::ShippedMediator(ShippedView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<ShippedModel>(),
                           {
                            .category = ViewUtil::SHIPPED_VIEW,
                            .errorType = SystemErrorEvent::SHIPPED_ERROR,
                            .changeType = ModelUpdateEvent::SHIPPED_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::SHIPPED_MODEL_LOADING_CHANGE,
                            .verticalText = &LabelUtil::subRentalHistoryHeadlineMultilineLabelFunction,
                            .horizontalText = &LabelUtil::subRentalHistoryHeadlineSinglelineLabelFunction,
                           },
                           injector)
{
}
