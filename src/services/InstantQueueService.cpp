/*
 * Binds the shared queue logic of QueueServiceBase to the instant queue: the constructor supplies
 * its event and service names, and three overrides forward to the matching QueueService calls. The
 * base decides when each override runs, and results come back through the listeners it adds.
 */
#include "services/InstantQueueService.h"

#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/QueueService.h"

// Names is filled by position, and nearly all its values are strings, so two swapped ones would
// still compile. The closing false makes a fault mark the queue dirty before it is tracked.
InstantQueueService::InstantQueueService(EventDispatcher &bus, InstantQueueModel &model, RequestCanceller &canceller)
    : QueueServiceBase(
            Names{NetflixResultEvent::INSTANT_QUEUE_RESULT, NetflixResultEvent::UPDATE_INSTANT_QUEUE_RESULT,
                  NetflixResultEvent::DELETE_INSTANT_QUEUE_RESULT, QueueService::UPDATE_INSTANT_SERVICE,
                  QueueService::DELETE_INSTANT_SERVICE, ServiceListResponse::INSTANT_RESPONSE,
                  SetDataEvent::SET_INSTANT_QUEUE_DIRTY, SetDataEvent::ADDED_TITLE_TO_INSTANT_QUEUE,
                  SetDataEvent::REMOVED_TITLE_FROM_INSTANT_QUEUE, SystemErrorEvent::INSTANT_QUEUE_ERROR,
                  UPDATING_MESSAGE, false},
            bus, model, canceller)
{
}

InstantQueueService::InstantQueueService(Injector &injector)
    : InstantQueueService(injector.get<EventDispatcher>(), injector.get<InstantQueueModel>(), injector.get<RequestCanceller>())
{
}

// The start index is the base's own offset: 0 first, then the number of entries already held,
// until the queue is whole.
void InstantQueueService::fetchPage(QueueService &service, int startIndex, int maxResults, const QString &expansions)
{
    service.getUserAvailableInstantQueue(startIndex, maxResults, expansions);
}

// The format is ignored here. The base may call this a second time for one move, when the server
// reports the entry at its old position.
void InstantQueueService::post(QueueService &service, const std::shared_ptr<CatalogItemVO> &title, int position,
                               const QString &, const QString &expansions)
{
    service.updateTitleInInstantQueue(title, position, expansions);
}

void InstantQueueService::remove(QueueService &service, const QString &queueId)
{
    service.deleteTitleFromInstantQueueById(queueId);
}
