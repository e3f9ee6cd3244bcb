/*
 * Asks for a page of the saved disc queue through listObject, which is told to read QueueItemVO
 * rows from DISC_QUEUE_RESULT and answer with UNAVAILABLE_DISC_RESPONSE.
 */
#include "services/UnavailableDiscQueueService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/QueueService.h"
#include "webapis/vo/QueueItemVO.h"

UnavailableDiscQueueService::UnavailableDiscQueueService(EventDispatcher &bus, RequestCanceller &canceller)
    : ListServiceBase(bus, canceller, SystemErrorEvent::UNAVAILABLE_DISC_QUEUE_ERROR)
{
}

// Defaulted here because unique_ptr needs QueueService to be complete when it deletes it.
UnavailableDiscQueueService::~UnavailableDiscQueueService() = default;

void UnavailableDiscQueueService::getDiscQueueItems(int startIndex, int maxResults, const QString &expansions)
{
    listObject<QueueItemVO>(_service, NetflixResultEvent::DISC_QUEUE_RESULT,
                            ServiceListResponse::UNAVAILABLE_DISC_RESPONSE)
            .getUserSavedDiscQueue(startIndex, maxResults, expansions);
}
