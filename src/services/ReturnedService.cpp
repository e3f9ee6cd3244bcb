/*
 * Fetches returned discs a page at a time through the base class list helper, which gets the
 * expected result type and the response to send.
 */
#include "services/ReturnedService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/RentalHistoryService.h"
#include "webapis/vo/RentalHistoryItemVO.h"

#include <QDateTime>

ReturnedService::ReturnedService(EventDispatcher &bus, RequestCanceller &canceller) : ListServiceBase(bus, canceller, SystemErrorEvent::RETURNED_ERROR) { }

ReturnedService::~ReturnedService() = default;

void ReturnedService::getReturnedItems(int startIndex, int maxResults, const QString &expansions)
{
    // A default-constructed QDateTime is null, so the request names no date to limit the history.
    listObject<RentalHistoryItemVO>(_service, NetflixResultEvent::RETURNED_RESULT,
                                    ServiceListResponse::RETURNED_RESPONSE)
            .getReturnedItems(QDateTime(), startIndex, maxResults, expansions);
}
