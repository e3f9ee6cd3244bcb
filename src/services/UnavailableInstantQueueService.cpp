/*
 * Asks for a page of the saved instant queue through listObject, which is told to read QueueItemVO
 * rows from INSTANT_QUEUE_RESULT and answer with UNAVAILABLE_INSTANT_RESPONSE.
 */
#include "services/UnavailableInstantQueueService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/QueueService.h"
#include "webapis/vo/QueueItemVO.h"

UnavailableInstantQueueService::UnavailableInstantQueueService(EventDispatcher &bus, RequestCanceller &canceller)
    : ListServiceBase(bus, canceller, SystemErrorEvent::UNAVAILABLE_INSTANT_QUEUE_ERROR)
{
}

// Defaulted here because QueueService is an incomplete type in the header and unique_ptr cannot
// delete one.
UnavailableInstantQueueService::~UnavailableInstantQueueService() = default;

void UnavailableInstantQueueService::getInstantQueueItems(int startIndex, int maxResults, const QString &expansions)
{
    listObject<QueueItemVO>(_service, NetflixResultEvent::INSTANT_QUEUE_RESULT,
                            ServiceListResponse::UNAVAILABLE_INSTANT_RESPONSE)
            .getUserSavedInstantQueue(startIndex, maxResults, expansions);
}
