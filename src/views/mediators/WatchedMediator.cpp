/*
 * Supplies the shared list mediator with the model, view name, event types and row texts of the
 * watched titles screen.
 */
#include "views/mediators/WatchedMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/WatchedModel.h"
#include "utils/ViewUtil.h"
#include "views/WatchedView.h"

// Rows use the rental history texts instead of the base's, multiline in the vertical list and
// single-line in the horizontal one.
WatchedMediator::WatchedMediator(WatchedView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<WatchedModel>(),
                           {
                            .category = ViewUtil::WATCHED_VIEW,
                            .errorType = SystemErrorEvent::WATCHED_ERROR,
                            .changeType = ModelUpdateEvent::WATCHED_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::WATCHED_MODEL_LOADING_CHANGE,
                            .verticalText = &LabelUtil::subRentalHistoryHeadlineMultilineLabelFunction,
                            .horizontalText = &LabelUtil::subRentalHistoryHeadlineSinglelineLabelFunction,
                           },
                           injector)
{
}
