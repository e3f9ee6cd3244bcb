/*
 * Fits the shared queue logic to the disc queue. The constructor hands the base the event, service
 * and message names to work with, and the three overrides at the end pick the matching calls of
 * the queue API. What is sent when, and how answers are handled, stays with the base.
 */
#include "services/DiscQueueService.h"

#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/QueueService.h"
#include "webapis/vo/QueueItemVO.h"

// The names are matched by position. Nearly all are strings, so two in the wrong order would still
// compile and send the wrong event.
DiscQueueService::DiscQueueService(EventDispatcher &bus, DiscQueueModel &model, RequestCanceller &canceller)
    : QueueServiceBase(
            Names{NetflixResultEvent::DISC_QUEUE_RESULT, NetflixResultEvent::UPDATE_DISC_QUEUE_RESULT,
                  NetflixResultEvent::DELETE_DISC_QUEUE_RESULT, QueueService::UPDATE_DISC_SERVICE,
                  QueueService::DELETE_DISC_SERVICE, ServiceListResponse::DISC_RESPONSE,
                  SetDataEvent::SET_DISC_QUEUE_DIRTY, SetDataEvent::ADDED_TITLE_TO_DISC_QUEUE,
                  SetDataEvent::REMOVED_TITLE_FROM_DISC_QUEUE, SystemErrorEvent::DISC_QUEUE_ERROR, UPDATING_MESSAGE,
                  true},
            bus, model, canceller)
{
}

DiscQueueService::DiscQueueService(Injector &injector)
    : DiscQueueService(injector.get<EventDispatcher>(), injector.get<DiscQueueModel>(), injector.get<RequestCanceller>())
{
}

void DiscQueueService::setTitleToType(const std::shared_ptr<QueueItemVO> &item, const QString &format,
                                      const QString &expansions)
{
    // A null entry is ignored without an answer.
    if (!item)
        return;
    // An entry at position 3 is posted at 3 again, so it keeps its place and only the format
    // changes.
    enqueuePost(item, int(item->queuePosition()), format, expansions, false);
}

void DiscQueueService::fetchPage(QueueService &service, int startIndex, int maxResults, const QString &expansions)
{
    service.getUserAvailableDiscQueue(startIndex, maxResults, expansions);
}

void DiscQueueService::post(QueueService &service, const std::shared_ptr<CatalogItemVO> &title, int position,
                            const QString &format, const QString &expansions)
{
    service.updateTitleInDiscQueue(title, position, format, expansions);
}

// Removal goes by the entry's queue id, not by a title.
void DiscQueueService::remove(QueueService &service, const QString &queueId)
{
    service.deleteTitleFromDiscQueueById(queueId);
}
