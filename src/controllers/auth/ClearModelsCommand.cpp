#include "controllers/auth/ClearModelsCommand.h"

#include "controllers/auth/CancelSignInRequestsCommand.h"
#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/AtHomeModel.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "models/RecommendationsModel.h"
#include "models/ReturnedModel.h"
#include "models/SelectedTitleModel.h"
#include "models/ShippedModel.h"
#include "models/UnavailableDiscQueueModel.h"
#include "models/UnavailableInstantQueueModel.h"
#include "models/WatchedModel.h"

ClearModelsCommand::ClearModelsCommand(const SetDataEvent &, Injector &injector)
    : _injector(injector), _atHomeModel(injector.get<AtHomeModel>()), _recommendationsModel(injector.get<RecommendationsModel>()),
      _returnedModel(injector.get<ReturnedModel>()), _shippedModel(injector.get<ShippedModel>()),
      _watchedModel(injector.get<WatchedModel>()),
      _unavailableDiscQueueModel(injector.get<UnavailableDiscQueueModel>()),
      _unavailableInstantQueueModel(injector.get<UnavailableInstantQueueModel>()),
      _discQueueModel(injector.get<DiscQueueModel>()), _instantQueueModel(injector.get<InstantQueueModel>()),
      _selectedTitleModel(injector.get<SelectedTitleModel>())
{
}

void ClearModelsCommand::execute()
{
    // No answer asked for by the last subscriber may be read, nor its queue's ETag kept.
    CancelSignInRequestsCommand::cancel(_injector);
    _atHomeModel.clearModel();
    _recommendationsModel.clearModel();
    _returnedModel.clearModel();
    _shippedModel.clearModel();
    _watchedModel.clearModel();
    // The saved titles belong to the subscriber as much as the other lists.
    _unavailableDiscQueueModel.clearModel();
    _unavailableInstantQueueModel.clearModel();
    // A streaming-only subscriber gets no disc-queue load that would replace the last one's queue.
    _discQueueModel.dropEntireList();
    _discQueueModel.clearModel();
    _instantQueueModel.dropEntireList();
    _instantQueueModel.clearModel();
    // A new selection starts the title's count of requests out from zero.
    _selectedTitleModel.setSelectedTitle(nullptr);
    _selectedTitleModel.clearModel();
}
