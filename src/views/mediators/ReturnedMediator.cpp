/*
 * Supplies the shared list mediator with the model, view name, event types and row texts of the
 * returned discs screen.
 */
#include "views/mediators/ReturnedMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/ReturnedModel.h"
#include "utils/ViewUtil.h"
#include "views/ReturnedView.h"

// Both label functions are set here, so the rental history texts replace the base's: the multiline
// one for the vertical list, the single-line one for the horizontal.
ReturnedMediator::ReturnedMediator(ReturnedView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<ReturnedModel>(),
                           {
                            .category = ViewUtil::RETURNED_VIEW,
                            .errorType = SystemErrorEvent::RETURNED_ERROR,
                            .changeType = ModelUpdateEvent::RETURNED_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::RETURNED_MODEL_LOADING_CHANGE,
                            .verticalText = &LabelUtil::subRentalHistoryHeadlineMultilineLabelFunction,
                            .horizontalText = &LabelUtil::subRentalHistoryHeadlineSinglelineLabelFunction,
                           },
                           injector)
{
}
